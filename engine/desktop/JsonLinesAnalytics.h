#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/AnalyticsClient.h"

namespace Quorlane::Engine::Desktop {

// Both analytics services on the desktop: each event is one JSON line appended to
// "analytics.jsonl" in the data folder,
//   {"time":"2024-03-10T15:42:07","client":"product","name":"rated_app","properties":{...}}
// with "client" "product" or "engine" (the engine's analytics has no properties). The
// API key is kept only to know the client was initialised; it is never written.
class JsonLinesAnalyticsClient final : public AnalyticsClient {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  explicit JsonLinesAnalyticsClient(std::filesystem::path dataFolder);

  void SetLogging(bool enabled) override { logging = enabled; }
  void Initialize(std::string_view apiKey) override;
  void LogEvent(std::string_view eventName) override;
  void LogEvent(std::string_view eventName, const AnalyticsProperties& properties) override;

  bool IsInitialized() const { return initialized; }

 private:
  std::filesystem::path file;
  bool logging = false;
  bool initialized = false;
};

class JsonLinesEngineAnalytics final : public EngineAnalytics {
 public:
  explicit JsonLinesEngineAnalytics(std::filesystem::path dataFolder);
  void CustomEvent(std::string_view eventName) override;

 private:
  std::filesystem::path file;
};

}  // namespace Quorlane::Engine::Desktop
