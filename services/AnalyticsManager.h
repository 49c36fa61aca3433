#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/SingleInstanceComponent.h"

namespace Quorlane::Libraries {

// Sends every usage event to the product-analytics client and to the engine's analytics.
// Unlike the other managers it registers itself once before its first frame.
class AnalyticsManager final
    : public Engine::SingleInstanceComponent<AnalyticsManager, Engine::InstanceFrom::FirstFrame> {
 public:
  // The product-analytics keys, 32 lowercase hex digits each; configuration, set by the
  // scene. A key of another form is not used (and never logged).
  std::string TestDeviceApiKey;
  std::string ApiKey;

  // Properties travel only to the product-analytics client; a blank key sends none.
  void LogEvent(std::string_view eventName, const std::optional<std::string>& key = std::nullopt,
                const std::optional<std::string>& value = std::nullopt);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<AnalyticsManager>(*this);
  }

 protected:
  void OnFirstFrame() override;
};

}  // namespace Quorlane::Libraries
