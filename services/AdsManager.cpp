/*
 * Runs a cycle that keeps one rewarded ad object current: each turn creates a new ad, attaches its
 * handlers and starts its load. The handlers start the next turn, at once after a reward or a
 * close, and after a wait when a load failed. They share rewardedAd, and showing and availability
 * look only at that newest object. The ad unit id must be chosen before the first turn, because
 * later turns reuse it.
 */
#include "services/AdsManager.h"

#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "services/AnalyticsManager.h"
#include "services/LibrarySettings.h"
#include "util/Log.h"

namespace Quorlane::Libraries {

void AdsManager::OnFirstFrame() {
  Log::Info(std::string("Initalizing AdManager - TestMode:") + (TestMode ? "True" : "False"));
  const Engine::Handle<AdsManager> self(this);
  Engine::AdNetwork::Installed().Initialize([self](const Engine::AdInitializationStatus& status) {
    // The handle gives null once the manager is gone, so a late callback does nothing instead of
    // reaching a destroyed object.
    if (AdsManager* manager = self.Get())
      manager->OnAdLibraryInitialized(status);
  });
  rewardedVideoAdUnitId = AndroidRewardedVideoAdUnitId;
  // Without a LibrarySettings instance the device does not count as a test device and the Android
  // unit stays.
  if (LibrarySettings::Instance != nullptr && LibrarySettings::Instance->IsTestDevice())
    rewardedVideoAdUnitId = TestRewardedVideoAdUnitId;
  InitializeRewardedAds();
}

void AdsManager::OnAdLibraryInitialized(const Engine::AdInitializationStatus&) {}

void AdsManager::InitializeRewardedAds() {
  Log::Info("Initializing rewarded ads");
  // The previous ad keeps its handlers: a video being shown still reports its reward and
  // its closing after a new load has begun.
  rewardedAd = Engine::AdNetwork::Installed().CreateRewardedAd(rewardedVideoAdUnitId);
  const Engine::Handle<AdsManager> self(this);
  rewardedAd->OnAdClosed = [self](Engine::RewardedAd& sender) {
    if (AdsManager* manager = self.Get())
      manager->RewardedAd_OnAdClosed(sender);
  };
  rewardedAd->OnAdFailedToLoad = [self](Engine::RewardedAd& sender, const Engine::AdError& e) {
    if (AdsManager* manager = self.Get())
      manager->RewardedAd_OnAdFailedToLoad(sender, e);
  };
  rewardedAd->OnAdLoaded = [self](Engine::RewardedAd& sender) {
    if (AdsManager* manager = self.Get())
      manager->RewardedAd_OnAdLoaded(sender);
  };
  rewardedAd->OnUserEarnedReward = [self](Engine::RewardedAd& sender, const Engine::Reward& e) {
    if (AdsManager* manager = self.Get())
      manager->RewardedAd_OnUserEarnedReward(sender, e);
  };
  Log::Info("Done initializing rewarded ad");
  // Must follow the handler assignments: a load that fails at once would otherwise find no
  // handler, and no retry would be started.
  LoadRewardedAd();
  Log::Info("Done loading rewarded ad");
}

void AdsManager::LoadRewardedAd() {
  Log::Info("Loading rewarded Ad");
  // Held for the call: a network that fails at once runs the handlers inside LoadAd.
  const std::shared_ptr<Engine::RewardedAd> ad = rewardedAd;
  ad->LoadAd(CreateAdRequest());
}

Engine::AdRequest AdsManager::CreateAdRequest() const {
  Engine::AdRequest::Builder builder;
  for (const std::string& deviceId : TestDeviceIds)
    builder.AddTestDevice(deviceId);
  return builder.Build();
}

void AdsManager::RewardedAd_OnAdLoaded(Engine::RewardedAd&) {
  Log::Info("Rewarded ad available");
  if (VideoAdAvailableAction) {
    // Called through a copy, so the action may replace or clear VideoAdAvailableAction without
    // destroying the function being run.
    const auto action = VideoAdAvailableAction;
    action();
  }
}

void AdsManager::RewardedAd_OnAdFailedToLoad(Engine::RewardedAd&, const Engine::AdError& e) {
  Log::Info("Rewarded ad load failed - " + e.Message);
  Engine::FireAndForget(RetryAfterFailureAsync());
}

Engine::Task<void> AdsManager::RetryAfterFailureAsync() {
  co_await BindTask();
  co_await Engine::Delay(RetryDelayMilliseconds);
  // A manager on its way out starts no new load.
  if (!IsDestroyRequested())
    InitializeRewardedAds();
}

void AdsManager::RewardedAd_OnUserEarnedReward(Engine::RewardedAd&, const Engine::Reward& e) {
  if (AnalyticsManager::Instance != nullptr)
    AnalyticsManager::Instance->LogEvent("ads_userrewarded");
  Log::Info("Rewarded user");
  // The next load begins before the game's action runs, so inside that action IsVideoAdAvailable
  // already answers for the new ad.
  InitializeRewardedAds();
  if (RewardUserAction) {
    const auto action = RewardUserAction;
    action(e);
  }
}

void AdsManager::RewardedAd_OnAdClosed(Engine::RewardedAd&) {
  // Runs with or without a reward, so a video closed early is also followed by a new load.
  InitializeRewardedAds();
}

void AdsManager::ShowVideoAd() {
  // Passing this test also means rewardedAd is not null below.
  if (!IsVideoAdAvailable()) {
    Log::Info("Rewarded ad not available");
    return;
  }
  if (AnalyticsManager::Instance != nullptr)
    AnalyticsManager::Instance->LogEvent("ads_rewardedadshown");
  Log::Info("Showing rewarded ad");
  // Keeps the ad alive during Show: a handler run inside the call may replace rewardedAd.
  const std::shared_ptr<Engine::RewardedAd> ad = rewardedAd;
  ad->Show();
}

bool AdsManager::IsVideoAdAvailable() const {
  return rewardedAd != nullptr && rewardedAd->IsLoaded();
}

}  // namespace Quorlane::Libraries
