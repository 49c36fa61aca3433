#pragma once

#include <memory>

#include "engine/platform/RemoteSettings.h"
#include "engine/ui/SingleInstanceComponent.h"

namespace Assets::Scripts::Manager {

// Holds the two remote flags of the rating flow. They keep their initial values until the
// remote-settings service reports; each completion reads both again (a missing key gives
// the default below). The dialogs read the flags when they are initialised, so a fetch
// that completes while one is open takes effect at its next showing.
class RemoteSettingsManager final
    : public Quorlane::Engine::SingleInstanceComponent<RemoteSettingsManager> {
 public:
  static constexpr const char* RateAppCloseButtonKey = "RateAppCloseButton";
  static constexpr const char* RateAppRewardKey = "RateAppReward";

  // Whether the star-rating dialog shows its close button.
  bool RateAppCloseButton = true;
  // Whether the store prompt offers its coin reward.
  bool RateAppReward = false;

  // The completion event's handler; its arguments are not read.
  void RemoteSettings_Completed(bool wasUpdatedFromServer, bool settingsChanged,
                                int serverResponse);

  RemoteSettingsManager() = default;
  // A clone subscribes on its own when it is created.
  RemoteSettingsManager(const RemoteSettingsManager& other)
      : SingleInstanceComponent(other),
        RateAppCloseButton(other.RateAppCloseButton),
        RateAppReward(other.RateAppReward) {}

  std::unique_ptr<Quorlane::Engine::Component> Clone() const override {
    return std::make_unique<RemoteSettingsManager>(*this);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The service subscribed to, kept so that the same one is left on destruction.
  Quorlane::Engine::RemoteSettings* service = nullptr;
  Quorlane::Engine::RemoteSettings::SubscriptionId subscription = 0;
};

}  // namespace Assets::Scripts::Manager
