#include "dialogs/StoreRateAppDialog.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "persistence/GameStateManager.h"
#include "services/AnalyticsManager.h"
#include "services/RatingsUtility.h"
#include "services/RemoteSettingsManager.h"

namespace Assets::Scripts::UX::Dialog {

using Assets::Libraries::Utility::RatingsUtility;
using Assets::Scripts::Manager::RemoteSettingsManager;
using Quorlane::Libraries::AnalyticsManager;
using Quorlane::Manager::GameManager;
using Quorlane::Manager::GameStateManager;

void StoreRateAppDialog::RemapReferences(const Quorlane::Engine::CloneMap& map) {
  Reward = map.Remap(Reward);
  RateAppObject = map.Remap(RateAppObject);
}

void StoreRateAppDialog::Initialize() {
  const RemoteSettingsManager* remote = RemoteSettingsManager::Instance;
  showReward = remote ? remote->RateAppReward : false;
  rated = false;
  if (Quorlane::Engine::UiObject* reward = Reward.Get())
    reward->SetActive(showReward);
  Quorlane::Engine::UiObject* rate = RateAppObject.Get();
  auto* button = rate ? rate->GetComponent<Quorlane::Engine::Button>() : nullptr;
  if (!button)
    return;
  button->RemoveAllPressActions();
  Quorlane::Engine::Handle<StoreRateAppDialog> self(this);
  button->AddPressAction([self] {
    if (StoreRateAppDialog* dialog = self.Get())
      dialog->RateApp();
  });
}

void StoreRateAppDialog::RateApp() {
  // A second tap during the reward's wait would pay twice.
  if (rated)
    return;
  rated = true;
  Quorlane::Engine::FireAndForget(RateAppAsync());
}

// Everything after the wait goes through singletons and the handle: the prompt or its
// scene may be gone by then.
Quorlane::Engine::Task<void> StoreRateAppDialog::RateAppAsync() {
  const bool reward = showReward;
  Quorlane::Engine::Handle<StoreRateAppDialog> self(this);
  RatingsUtility::RequestAndroidStoreReview();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogEvent("rated_app", "ShowReward", reward ? "true" : "false");
  if (reward) {
    co_await Quorlane::Engine::Delay(RewardDelayMilliseconds);
    if (GameManager* coins = GameManager::Instance)
      coins->IncrementCoins(RewardCoins);
  }
  // The player may have closed the prompt during the wait; hiding it again would fade out
  // the overlay under whatever dialog is open now.
  if (const StoreRateAppDialog* dialog = self.Get();
      dialog && dialog->Close && dialog->Object().ActiveSelf())
    dialog->Close();
  if (GameStateManager* state = GameStateManager::Instance) {
    state->Settings.RatedApp = true;
    state->SaveSettings();
  }
}

}  // namespace Assets::Scripts::UX::Dialog
