#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/SingleInstanceComponent.h"

namespace Quorlane::Libraries {

// Keeps one rewarded video loaded, shows it on request and hands its reward to the game.
// The network's events arrive on the main thread; a failed load is retried 30 s of game
// time later, for as long as the game runs.
class AdsManager final : public Engine::SingleInstanceComponent<AdsManager> {
 public:
  // The ad unit the local simulated network serves test videos from; a real network
  // publishes its own, which the scene puts here.
  static constexpr const char* DefaultTestRewardedVideoAdUnitId = "test-rewarded-video";
  static constexpr int RetryDelayMilliseconds = 30000;

  // Only reported in the start-up log line.
  bool TestMode = false;
  std::string AndroidRewardedVideoAdUnitId;
  // Added to every ad request as test devices.
  std::vector<std::string> TestDeviceIds;
  // Served instead of AndroidRewardedVideoAdUnitId on a test device.
  std::string TestRewardedVideoAdUnitId = DefaultTestRewardedVideoAdUnitId;
  // Installed by the coin manager; either may be empty.
  std::function<void()> VideoAdAvailableAction;
  std::function<void(const Engine::Reward&)> RewardUserAction;

  void ShowVideoAd();
  bool IsVideoAdAvailable() const;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<AdsManager>(*this);
  }

 protected:
  void OnFirstFrame() override;

 private:
  void InitializeRewardedAds();
  void LoadRewardedAd();
  Engine::AdRequest CreateAdRequest() const;
  void OnAdLibraryInitialized(const Engine::AdInitializationStatus& initStatus);
  void RewardedAd_OnAdLoaded(Engine::RewardedAd& sender);
  void RewardedAd_OnAdFailedToLoad(Engine::RewardedAd& sender, const Engine::AdError& e);
  void RewardedAd_OnUserEarnedReward(Engine::RewardedAd& sender, const Engine::Reward& e);
  void RewardedAd_OnAdClosed(Engine::RewardedAd& sender);
  Engine::Task<void> RetryAfterFailureAsync();

  std::string rewardedVideoAdUnitId;
  // Shared with the network, which may still raise events on a replaced ad.
  std::shared_ptr<Engine::RewardedAd> rewardedAd;
};

}  // namespace Quorlane::Libraries
