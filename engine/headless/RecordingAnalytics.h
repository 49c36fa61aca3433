/*
 * Keeps analytics calls in memory so that tests can read back what was sent. The two recorders
 * hold separate lists, each in call order, and nothing is filtered: events are kept even when no
 * key was ever given. The lists only grow, so a reference to a single element may dangle after the
 * next event.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsClient.h"

namespace Quorlane::Engine::Headless {

// One event as the product-analytics client received it: properties only when sent with.
struct RecordedAnalyticsEvent {
  std::string Name;
  // Absent and empty differ: nullopt means the overload without properties was called, an empty
  // set that the other was called with none.
  std::optional<AnalyticsProperties> Properties;
};

class RecordingAnalyticsClient final : public AnalyticsClient {
 public:
  void SetLogging(bool enabled) override { logging = enabled; }
  void Initialize(std::string_view apiKey) override { initializedKeys.emplace_back(apiKey); }
  void LogEvent(std::string_view eventName) override {
    events.push_back({std::string(eventName), std::nullopt});
  }
  void LogEvent(std::string_view eventName, const AnalyticsProperties& properties) override {
    events.push_back({std::string(eventName), properties});
  }

  bool Logging() const { return logging; }
  const std::vector<std::string>& InitializedKeys() const { return initializedKeys; }
  const std::vector<RecordedAnalyticsEvent>& Events() const { return events; }

 private:
  bool logging = false;
  // One entry for each Initialize call, repeats included, so the size is also the call count.
  std::vector<std::string> initializedKeys;
  std::vector<RecordedAnalyticsEvent> events;
};

class RecordingEngineAnalytics final : public EngineAnalytics {
 public:
  void CustomEvent(std::string_view eventName) override { events.emplace_back(eventName); }
  const std::vector<std::string>& Events() const { return events; }

 private:
  std::vector<std::string> events;
};

}  // namespace Quorlane::Engine::Headless
