/*
 * Plays the part of an ad network with timers: a load ends in loaded or failed after a delay, and
 * a shown video counts down, grants its reward and is closed. Ads read the network's settings and
 * presenter when a load or show starts, so later changes do not touch one already running.
 */
#include "engine/desktop/SimulatedAdNetwork.h"

#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

using Libraries::Log;

void SimulatedVideo::Close() {
  if (closed)
    return;
  closed = true;
  // The video's reference is emptied before the event is raised, and the local one keeps the ad
  // alive while its handlers run.
  if (const std::shared_ptr<SimulatedRewardedAd> owner = std::exchange(ad, nullptr))
    owner->RaiseClosed();
}

void SimulatedAdNetwork::Initialize(
    std::function<void(const AdInitializationStatus&)> onInitialized) {
  if (onInitialized)
    onInitialized(AdInitializationStatus{true});
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(std::string_view adUnitId) {
  return std::make_shared<SimulatedRewardedAd>(std::string(adUnitId), *this);
}

void SimulatedRewardedAd::LoadAd(const AdRequest&) {
  // A second request during a load is ignored, so one load reports once.
  if (loading)
    return;
  loading = true;
  loaded = false;
  const auto self = std::static_pointer_cast<SimulatedRewardedAd>(shared_from_this());
  FireAndForget(
      LoadAsync(self, network->GetSettings().loadMilliseconds, network->GetSettings().failLoads));
}

// Holds the ad weakly: an ad dropped while it loads simply never reports.
Task<void> SimulatedRewardedAd::LoadAsync(std::weak_ptr<SimulatedRewardedAd> ad, int milliseconds,
                                          bool fail) {
  co_await Delay(milliseconds);
  const auto self = ad.lock();
  if (!self)
    co_return;
  self->loading = false;
  if (fail) {
    self->RaiseFailedToLoad(AdError{"No fill (the simulated network is set to fail)"});
    co_return;
  }
  self->loaded = true;
  self->RaiseLoaded();
}

void SimulatedRewardedAd::Show() {
  if (!loaded)
    return;
  // Each load pays for one show; showing again needs another LoadAd.
  loaded = false;
  const auto self = std::static_pointer_cast<SimulatedRewardedAd>(shared_from_this());
  auto video = std::make_shared<SimulatedVideo>(self, network->GetSettings().videoSeconds);
  const SimulatedAdNetwork::Presenter& presenter = network->GetPresenter();
  Log::Info("Simulated rewarded video started");
  // Without a presenter nobody could press a close button, so the video is told to close itself.
  FireAndForget(PlayAsync(video, network->GetSettings().reward, !presenter));
  if (presenter)
    presenter(video);
}

Task<void> SimulatedRewardedAd::PlayAsync(std::shared_ptr<SimulatedVideo> video, Reward reward,
                                          bool closeAtEnd) {
  while (video->secondsLeft > 0) {
    co_await Delay(1000);
    // Checked after each wait and before the count drops, so closing a five-second video during
    // its last second still earns nothing.
    if (video->closed)
      co_return;
    --video->secondsLeft;
  }
  video->finished = true;
  if (const std::shared_ptr<SimulatedRewardedAd> ad = video->ad)
    ad->RaiseUserEarnedReward(reward);
  // Closing comes after the reward, because Close releases the ad that raises it.
  if (closeAtEnd)
    video->Close();
}

}  // namespace Quorlane::Engine::Desktop
