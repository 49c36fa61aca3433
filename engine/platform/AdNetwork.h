#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorlane::Engine {

struct AdError {
  std::string Message;
};

// What a rewarded video grants, as the network reports it.
struct Reward {
  std::string Type;
  double Amount = 0.0;
};

struct AdInitializationStatus {
  bool Ready = true;
};

// One load's worth of targeting; test devices get test ads only.
class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddTestDevice(std::string deviceId) {
      testDevices.push_back(std::move(deviceId));
      return *this;
    }
    AdRequest Build() const { return AdRequest(testDevices); }

   private:
    std::vector<std::string> testDevices;
  };

  const std::vector<std::string>& TestDevices() const { return testDevices; }

 private:
  explicit AdRequest(std::vector<std::string> devices) : testDevices(std::move(devices)) {}
  std::vector<std::string> testDevices;
};

// A rewarded video of one ad unit, made for one load. Its four events are plain actions
// that the owner sets; they run on the main thread. The object keeps itself alive while
// it raises an event, so a handler may drop the last reference to it.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  using Handler = std::function<void(RewardedAd& sender)>;
  using ErrorHandler = std::function<void(RewardedAd& sender, const AdError& error)>;
  using RewardHandler = std::function<void(RewardedAd& sender, const Reward& reward)>;

  Handler OnAdClosed;
  ErrorHandler OnAdFailedToLoad;
  Handler OnAdLoaded;
  RewardHandler OnUserEarnedReward;

  explicit RewardedAd(std::string adUnitId) : adUnitId(std::move(adUnitId)) {}
  virtual ~RewardedAd() = default;
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  const std::string& AdUnitId() const { return adUnitId; }

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Showing an ad that is not loaded does nothing.
  virtual void Show() = 0;

 protected:
  void RaiseClosed();
  void RaiseFailedToLoad(const AdError& error);
  void RaiseLoaded();
  void RaiseUserEarnedReward(const Reward& reward);

 private:
  std::string adUnitId;
};

// The ad network's client library, for rewarded video.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // `onInitialized` runs once the library is ready, on the main thread.
  virtual void Initialize(std::function<void(const AdInitializationStatus&)> onInitialized) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) = 0;

  // The platform table's network (see ScopedPlatform), or a stand-in whose loads always fail.
  static AdNetwork& Installed();
};

// Used until a platform installs a network: every load fails at once with "No ad network".
class NoAdNetwork final : public AdNetwork {
 public:
  void Initialize(std::function<void(const AdInitializationStatus&)> onInitialized) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;
};

}  // namespace Quorlane::Engine
