#include "engine/platform/AdNetwork.h"

#include "engine/platform/Platform.h"

namespace Quorlane::Engine {

namespace {

class UnavailableRewardedAd final : public RewardedAd {
 public:
  using RewardedAd::RewardedAd;

  void LoadAd(const AdRequest&) override { RaiseFailedToLoad(AdError{"No ad network"}); }
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

}  // namespace

// Each event runs on a copy of its handler while a reference keeps the ad alive: the
// handler may replace the ad's owner's reference, or the handler itself.
void RewardedAd::RaiseClosed() {
  const auto keep = shared_from_this();
  if (Handler handler = OnAdClosed)
    handler(*this);
}

void RewardedAd::RaiseFailedToLoad(const AdError& error) {
  const auto keep = shared_from_this();
  if (ErrorHandler handler = OnAdFailedToLoad)
    handler(*this, error);
}

void RewardedAd::RaiseLoaded() {
  const auto keep = shared_from_this();
  if (Handler handler = OnAdLoaded)
    handler(*this);
}

void RewardedAd::RaiseUserEarnedReward(const Reward& reward) {
  const auto keep = shared_from_this();
  if (RewardHandler handler = OnUserEarnedReward)
    handler(*this, reward);
}

AdNetwork& AdNetwork::Installed() {
  return Platform::Ads();
}

void NoAdNetwork::Initialize(std::function<void(const AdInitializationStatus&)> onInitialized) {
  if (onInitialized)
    onInitialized(AdInitializationStatus{false});
}

std::shared_ptr<RewardedAd> NoAdNetwork::CreateRewardedAd(std::string_view adUnitId) {
  return std::make_shared<UnavailableRewardedAd>(std::string(adUnitId));
}

}  // namespace Quorlane::Engine
