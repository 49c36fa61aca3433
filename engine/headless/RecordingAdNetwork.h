#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdNetwork.h"

namespace Quorlane::Engine::Headless {

// A rewarded ad that does only what the test tells it: every load stays pending until
// FinishLoading or FailLoading; a shown video waits for EarnReward and Close.
class RecordingRewardedAd final : public RewardedAd {
 public:
  using RewardedAd::RewardedAd;

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;

  const std::vector<AdRequest>& Loads() const { return loads; }
  int ShowCount() const { return shows; }

  void FinishLoading();
  void FailLoading(std::string message);
  void EarnReward(const Reward& reward);
  void Close();

 private:
  std::vector<AdRequest> loads;
  bool loaded = false;
  int shows = 0;
};

// Keeps every ad it made, newest last; initialisation completes when the test says so.
class RecordingAdNetwork final : public AdNetwork {
 public:
  void Initialize(std::function<void(const AdInitializationStatus&)> onInitialized) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;

  int InitializeCount() const { return initializeCount; }
  void CompleteInitialization();
  const std::vector<std::shared_ptr<RecordingRewardedAd>>& Ads() const { return ads; }
  // The newest ad; asserts that there is one.
  RecordingRewardedAd& Latest() const;

 private:
  int initializeCount = 0;
  std::function<void(const AdInitializationStatus&)> pendingInitialization;
  std::vector<std::shared_ptr<RecordingRewardedAd>> ads;
};

}  // namespace Quorlane::Engine::Headless
