#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"

namespace Assets::Scripts::UX::Dialog {

// The prompt to rate the game in the app store. Its rate button opens the store page,
// sends "rated_app" and, when this showing offers the reward, pays RewardCoins after
// RewardDelayMilliseconds; then the prompt closes and RatedApp is saved, so the star
// dialog never comes back. Its close control is bound in the scene to
// NavigationManager::HideStoreRateAppDialog.
class StoreRateAppDialog final
    : public Quorlane::Engine::SingleInstanceComponent<StoreRateAppDialog> {
 public:
  static constexpr int RewardCoins = 250;
  static constexpr int RewardDelayMilliseconds = 3000;

  // Announces the coin reward; shown only when this showing pays it.
  Quorlane::Engine::Handle<Quorlane::Engine::UiObject> Reward;
  // The rate button (an object with an Engine::Button).
  Quorlane::Engine::Handle<Quorlane::Engine::UiObject> RateAppObject;
  // Closes the prompt once the rating is done; set when the scene is wired.
  std::function<void()> Close;

  // Before each showing: reads the reward flag and binds the rate button to RateApp.
  void Initialize();
  // Returns at once. Acts once per Initialize: a second tap while the reward is on its way
  // does nothing.
  void RateApp();

  bool ShowsReward() const { return showReward; }

  std::unique_ptr<Quorlane::Engine::Component> Clone() const override {
    return std::make_unique<StoreRateAppDialog>(*this);
  }

 protected:
  void RemapReferences(const Quorlane::Engine::CloneMap& map) override;

 private:
  Quorlane::Engine::Task<void> RateAppAsync();

  bool showReward = false;
  bool rated = false;
};

}  // namespace Assets::Scripts::UX::Dialog
