#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/AnalyticsClient.h"
#include "services/LibrarySettings.h"
#include "util/Log.h"

namespace Quorlane::Libraries {

void AnalyticsManager::OnFirstFrame() {
  Engine::AnalyticsClient& client = Engine::AnalyticsClient::Instance();
  client.SetLogging(true);
  const bool testDevice =
      LibrarySettings::Instance != nullptr && LibrarySettings::Instance->IsTestDevice();
  const std::string& key = testDevice ? TestDeviceApiKey : ApiKey;
  // The key itself stays out of the log: it names the project at the analytics service.
  // No key at all is a build without an analytics account (events stay local): worth a
  // note, not an error. A key of the wrong form is a configuration mistake.
  const std::string devices = testDevice ? "test" : "other";
  if (key.empty())
    Log::Info("No analytics key for " + devices + " devices; set one in the services config");
  else if (!Engine::IsAnalyticsApiKey(key))
    Log::Error("Analytics key for " + devices +
               " devices is not 32 lowercase hex digits; set it in the services config");
  client.Initialize(key);
}

void AnalyticsManager::LogEvent(std::string_view eventName, const std::optional<std::string>& key,
                                const std::optional<std::string>& value) {
  Log::Info("Logging event - " + std::string(eventName));
  Engine::EngineAnalytics::Installed().CustomEvent(eventName);
  const bool blankKey = !key || std::all_of(key->begin(), key->end(),
                                            [](unsigned char c) { return std::isspace(c) != 0; });
  Engine::AnalyticsClient& client = Engine::AnalyticsClient::Instance();
  if (blankKey)
    client.LogEvent(eventName);
  else
    client.LogEvent(eventName, Engine::AnalyticsProperties{{*key, value}});
}

}  // namespace Quorlane::Libraries
