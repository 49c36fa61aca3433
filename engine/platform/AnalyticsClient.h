#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quorlane::Engine {

// Event properties: text keys to text values, a value may be absent.
using AnalyticsProperties = std::map<std::string, std::optional<std::string>>;

// The product-analytics client: named events with properties, sent under an API key.
// How it queues and uploads is its own; the key is never written into its output.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  // The client's own diagnostic logging.
  virtual void SetLogging(bool enabled) = 0;
  virtual void Initialize(std::string_view apiKey) = 0;
  virtual void LogEvent(std::string_view eventName) = 0;
  virtual void LogEvent(std::string_view eventName, const AnalyticsProperties& properties) = 0;

  // The shared client instance: the platform table's (see ScopedPlatform), or a stand-in
  // that sends nothing.
  static AnalyticsClient& Instance();
};

// The engine's own analytics service: custom events by name, without parameters.
class EngineAnalytics {
 public:
  virtual ~EngineAnalytics() = default;

  virtual void CustomEvent(std::string_view eventName) = 0;

  // The platform table's service (see ScopedPlatform), or a stand-in that sends nothing.
  static EngineAnalytics& Installed();
};

class NoAnalyticsClient final : public AnalyticsClient {
 public:
  void SetLogging(bool) override {}
  void Initialize(std::string_view) override {}
  void LogEvent(std::string_view) override {}
  void LogEvent(std::string_view, const AnalyticsProperties&) override {}
};

class NoEngineAnalytics final : public EngineAnalytics {
 public:
  void CustomEvent(std::string_view) override {}
};

// Whether `apiKey` has the form of a product-analytics key: 32 lowercase hex digits.
bool IsAnalyticsApiKey(std::string_view apiKey);

}  // namespace Quorlane::Engine
