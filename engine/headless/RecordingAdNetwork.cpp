/*
 * Records what is asked of an ad network and raises ad events only when told to. LoadAd and Show
 * just update state; the outcome comes from a separate call such as FinishLoading or Close.
 */
#include "engine/headless/RecordingAdNetwork.h"

#include <cassert>
#include <utility>

namespace Quorlane::Engine::Headless {

void RecordingRewardedAd::LoadAd(const AdRequest& request) {
  loads.push_back(request);
  loaded = false;
}

void RecordingRewardedAd::Show() {
  // A show without a loaded ad is not counted, so the count covers only shows that could start.
  if (!loaded)
    return;
  ++shows;
  loaded = false;
}

void RecordingRewardedAd::FinishLoading() {
  loaded = true;
  RaiseLoaded();
}

void RecordingRewardedAd::FailLoading(std::string message) {
  RaiseFailedToLoad(AdError{std::move(message)});
}

void RecordingRewardedAd::EarnReward(const Reward& reward) {
  RaiseUserEarnedReward(reward);
}

void RecordingRewardedAd::Close() {
  RaiseClosed();
}

void RecordingAdNetwork::Initialize(
    std::function<void(const AdInitializationStatus&)> onInitialized) {
  ++initializeCount;
  pendingInitialization = std::move(onInitialized);
}

void RecordingAdNetwork::CompleteInitialization() {
  // The callback is taken out before it runs, so it fires once, and one that calls Initialize
  // again keeps its new callback pending.
  if (auto callback = std::exchange(pendingInitialization, nullptr))
    callback(AdInitializationStatus{true});
}

std::shared_ptr<RewardedAd> RecordingAdNetwork::CreateRewardedAd(std::string_view adUnitId) {
  auto ad = std::make_shared<RecordingRewardedAd>(std::string(adUnitId));
  // Sharing ownership lets a test inspect an ad after the game has dropped it.
  ads.push_back(ad);
  return ad;
}

RecordingRewardedAd& RecordingAdNetwork::Latest() const {
  assert(!ads.empty());
  return *ads.back();
}

}  // namespace Quorlane::Engine::Headless
