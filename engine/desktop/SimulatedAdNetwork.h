#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/platform/AdNetwork.h"

namespace Quorlane::Engine::Desktop {

class SimulatedRewardedAd;

// A video being shown: counts its seconds down in game time. Running to the end grants
// the reward; closing it (at any time) ends the show. The presenter draws it and calls
// Close() from its close button.
//
// The video holds its ad until it is closed, as a shown ad outlives its owner's reference:
// the ads manager replaces its ad when the reward is earned, and the closing must still
// reach the handlers. Held weakly, it reached nobody. Closing lets the ad go.
class SimulatedVideo {
 public:
  SimulatedVideo(std::shared_ptr<SimulatedRewardedAd> ad, int seconds)
      : ad(std::move(ad)), secondsLeft(seconds) {}

  int SecondsLeft() const { return secondsLeft; }
  bool Finished() const { return finished; }
  bool Closed() const { return closed; }
  // Raises the ad's closed event once; later calls do nothing.
  void Close();

 private:
  friend class SimulatedRewardedAd;

  std::shared_ptr<SimulatedRewardedAd> ad;
  int secondsLeft;
  bool finished = false;
  bool closed = false;
};

// A local stand-in for an ad network: a load takes about a second of game time and
// fails while the network is told to fail; a shown video lasts five seconds.
class SimulatedAdNetwork final : public AdNetwork {
 public:
  struct Settings {
    int loadMilliseconds = 1000;
    int videoSeconds = 5;
    bool failLoads = false;
    Reward reward{"coins", 25.0};
  };

  // Receives each video as it starts. Without one, a video closes itself at its end.
  using Presenter = std::function<void(const std::shared_ptr<SimulatedVideo>&)>;

  SimulatedAdNetwork() = default;
  explicit SimulatedAdNetwork(Settings settings) : settings(std::move(settings)) {}

  void Initialize(std::function<void(const AdInitializationStatus&)> onInitialized) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;

  void SetFailLoads(bool fail) { settings.failLoads = fail; }
  void SetPresenter(Presenter value) { presenter = std::move(value); }
  const Settings& GetSettings() const { return settings; }
  const Presenter& GetPresenter() const { return presenter; }

 private:
  Settings settings;
  Presenter presenter;
};

class SimulatedRewardedAd final : public RewardedAd {
 public:
  SimulatedRewardedAd(std::string adUnitId, const SimulatedAdNetwork& network)
      : RewardedAd(std::move(adUnitId)), network(&network) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;

 private:
  friend class SimulatedVideo;

  static Task<void> LoadAsync(std::weak_ptr<SimulatedRewardedAd> ad, int milliseconds, bool fail);
  static Task<void> PlayAsync(std::shared_ptr<SimulatedVideo> video, Reward reward,
                              bool closeAtEnd);

  // The network outlives its ads' use of it: ads are made and used while it is installed.
  const SimulatedAdNetwork* network;
  bool loading = false;
  bool loaded = false;
};

}  // namespace Quorlane::Engine::Desktop
