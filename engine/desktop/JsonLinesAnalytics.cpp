/*
 * Turns analytics events into single JSON lines and appends them to a file in the data folder.
 * Both classes write through Append and differ in the client label they pass and in whether the
 * caller can give properties, so with the same folder their events share one file in call order.
 * Initialize and the logging flag affect only a log message: events are written whether or not
 * either was set.
 */
#include "engine/desktop/JsonLinesAnalytics.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/desktop/DataFiles.h"
#include "util/Clock.h"
#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

namespace {

using nlohmann::ordered_json;

void Append(const std::filesystem::path& file, std::string_view client, std::string_view name,
            const AnalyticsProperties& properties) {
  // The ordered type writes members in the order they are assigned here; the plain json type would
  // sort them by name.
  ordered_json line;
  line["time"] = Libraries::Clock::Current().LocalNow().ToIsoString();
  line["client"] = client;
  line["name"] = name;
  // An explicit object makes an event without properties write {}, where a default-constructed
  // value would write null.
  ordered_json props = ordered_json::object();
  for (const auto& [key, value] : properties)
    props[key] = value ? ordered_json(*value) : ordered_json(nullptr);
  line["properties"] = std::move(props);
  // Replacement keeps a line with broken UTF-8 in a name one valid JSON line.
  DataFiles::AppendLine(file, line.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

}  // namespace

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::filesystem::path dataFolder)
    : file(std::move(dataFolder) / FileName) {}

void JsonLinesAnalyticsClient::Initialize(std::string_view apiKey) {
  initialized = true;
  if (logging) {
    Libraries::Log::Info(IsAnalyticsApiKey(apiKey)
                             ? "Analytics client initialised"
                             : "Analytics client initialised without a valid key");
  }
}

void JsonLinesAnalyticsClient::LogEvent(std::string_view eventName) {
  Append(file, "product", eventName, {});
}

void JsonLinesAnalyticsClient::LogEvent(std::string_view eventName,
                                        const AnalyticsProperties& properties) {
  Append(file, "product", eventName, properties);
}

JsonLinesEngineAnalytics::JsonLinesEngineAnalytics(std::filesystem::path dataFolder)
    : file(std::move(dataFolder) / JsonLinesAnalyticsClient::FileName) {}

void JsonLinesEngineAnalytics::CustomEvent(std::string_view eventName) {
  Append(file, "engine", eventName, {});
}

}  // namespace Quorlane::Engine::Desktop
