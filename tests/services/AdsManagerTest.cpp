/*
 * Takes the ads manager through its rounds of loading, showing, rewarding and retrying against an
 * ad network that only records. A case plays the network's part by finishing, failing, rewarding
 * or closing an ad, and steps time with the frame driver. Settings have to be in place before
 * Start, which runs the first frame and with it the manager's start-up. Each load makes a new
 * recorded ad, so the number of ads counts the load attempts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/platform/AdNetwork.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LibrarySettings.h"
#include "util/StringExtensions.h"

namespace Quorlane::Testing {
namespace {

using Libraries::AdsManager;
using Libraries::AnalyticsManager;
using Libraries::LibrarySettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The ads manager with the library settings beside it and the coin manager's two actions
// replaced by recorders; `order` interleaves the actions with the analytics events.
class AdsManagerTest : public ServicesFixture {
 protected:
  // Fills in the manager and then runs its first frame. A case that needs other settings, such as
  // TestMode, sets them before calling this.
  void Start() {
    ads.AndroidRewardedVideoAdUnitId = "rewarded-unit";
    ads.TestDeviceIds = {"device-a", "device-b"};
    ads.VideoAdAvailableAction = [this] { order.push_back("available"); };
    ads.RewardUserAction = [this](const Engine::Reward& reward) {
      order.push_back("reward " + reward.Type + " " + std::to_string(int(reward.Amount)));
    };
    driver.RunFrame(FrameTime);
  }

  // Refers to a different ad once another load begins, so a case that follows one ad through its
  // reward and closing keeps its own reference.
  Engine::Headless::RecordingRewardedAd& Latest() { return services.Ads().Latest(); }
  std::size_t AdCount() { return services.Ads().Ads().size(); }
  std::vector<std::string> Events() { return services.EngineAnalytics().Events(); }

  std::vector<std::string> order;
  LibrarySettings& settings = root.AddComponent<LibrarySettings>();
  AnalyticsManager& analytics = root.AddComponent<AnalyticsManager>();
  AdsManager& ads = root.AddComponent<AdsManager>();
};

TEST_F(AdsManagerTest, StartUpInitialisesTheLibraryAndLoadsWithTheTestDevices) {
  ads.TestMode = true;
  Start();

  EXPECT_EQ(AdsManager::Instance, &ads);
  EXPECT_EQ(services.Ads().InitializeCount(), 1);
  ASSERT_EQ(AdCount(), 1u);
  EXPECT_EQ(Latest().AdUnitId(), "rewarded-unit");
  ASSERT_EQ(Latest().Loads().size(), 1u);
  EXPECT_THAT(Latest().Loads()[0].TestDevices(), ElementsAre("device-a", "device-b"));
  EXPECT_THAT(log.Infos(),
              ::testing::IsSupersetOf({"Initalizing AdManager - TestMode:True",
                                       "Initializing rewarded ads", "Done initializing rewarded ad",
                                       "Loading rewarded Ad", "Done loading rewarded ad"}));
  // The load has started but the network has not answered yet, so no video is on offer.
  EXPECT_FALSE(ads.IsVideoAdAvailable());
}

TEST_F(AdsManagerTest, ADeviceListedInOtherLetterCaseGetsTheTestUnit) {
  // The match stands second in the list and in upper case, so it is found only if the search goes
  // past the first entry and ignores letter case. The unit set by Start then gives way to the test
  // unit.
  settings.TestDeviceIds = {"someone-else",
                            Libraries::Extensions::StringExtensions::ToUpperInvariant(DeviceId())};
  Start();

  EXPECT_TRUE(settings.IsTestDevice());
  EXPECT_EQ(Latest().AdUnitId(), AdsManager::DefaultTestRewardedVideoAdUnitId);
}

TEST_F(AdsManagerTest, AnEmptyListIsNoTestDevice) {
  Start();
  EXPECT_FALSE(settings.IsTestDevice());
  EXPECT_THAT(log.Infos(), ::testing::Contains("Current device identifier - " + DeviceId()));
}

TEST_F(AdsManagerTest, ALoadedVideoRunsTheAvailableActionAndIsOffered) {
  Start();
  Latest().FinishLoading();

  EXPECT_THAT(order, ElementsAre("available"));
  EXPECT_TRUE(ads.IsVideoAdAvailable());
  EXPECT_THAT(log.Infos(), ::testing::Contains("Rewarded ad available"));
}

TEST_F(AdsManagerTest, ShowingWhileStillLoadingOnlyLogs) {
  Start();
  ads.ShowVideoAd();

  EXPECT_EQ(Latest().ShowCount(), 0);
  EXPECT_THAT(log.Infos(), ::testing::Contains("Rewarded ad not available"));
  EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(AdsManagerTest, EveryFailedLoadIsRetriedOnce30SecondsLater) {
  Start();
  // A frame here is half a second. After the first failure the count stays at 1 through 59 frames
  // and becomes 2 on the 60th; three failures therefore end with four ads.
  for (int failure = 1; failure <= 3; ++failure) {
    Latest().FailLoading("no fill");
    EXPECT_THAT(log.Infos(), ::testing::Contains("Rewarded ad load failed - no fill"));
    driver.RunFrames(59, FrameTime);  // 29.5 s
    EXPECT_EQ(AdCount(), std::size_t(failure)) << "attempt " << failure << " came early";
    driver.RunFrame(FrameTime);  // 30 s
    ASSERT_EQ(AdCount(), std::size_t(failure) + 1) << "attempt " << failure;
    EXPECT_EQ(Latest().Loads().size(), 1u);
  }
  // Another 60 s, twice the retry delay, in which the fourth ad neither fails nor finishes.
  driver.RunFrames(120, FrameTime);
  EXPECT_EQ(AdCount(), 4u) << "only failures schedule attempts";
}

TEST_F(AdsManagerTest, AVideoWatchedToTheEndRewardsOnceAfterItsEvents) {
  Start();
  Latest().FinishLoading();
  order.clear();
  // Kept by reference because the reward starts a new load, after which Latest() would be another
  // ad and Close would go to the wrong one.
  Engine::Headless::RecordingRewardedAd& shown = Latest();
  ads.ShowVideoAd();
  ASSERT_EQ(shown.ShowCount(), 1);
  EXPECT_THAT(Events(), ElementsAre("ads_rewardedadshown"));

  // The events are checked inside the action, at the moment it runs. A check afterwards would find
  // the same two events even if the reward had come first.
  ads.RewardUserAction = [this](const Engine::Reward& reward) {
    order.push_back("reward " + std::to_string(int(reward.Amount)));
    EXPECT_THAT(Events(), ElementsAre("ads_rewardedadshown", "ads_userrewarded"));
  };
  shown.EarnReward(Engine::Reward{"coins", 25.0});
  shown.Close();

  EXPECT_THAT(order, ElementsAre("reward 25"));
  EXPECT_EQ(AdCount(), 3u) << "the reward and the closing each start a load";
  EXPECT_THAT(log.Infos(), ::testing::Contains("Rewarded user"));
}

TEST_F(AdsManagerTest, AVideoClosedEarlyGivesNothing) {
  Start();
  Latest().FinishLoading();
  Engine::Headless::RecordingRewardedAd& shown = Latest();
  ads.ShowVideoAd();
  order.clear();
  shown.Close();

  EXPECT_THAT(order, IsEmpty());
  EXPECT_THAT(Events(), ElementsAre("ads_rewardedadshown"));
  // The first ad and the load started by closing it; with no reward there is no third.
  EXPECT_EQ(AdCount(), 2u);
}

TEST_F(AdsManagerTest, AdEventsAreDroppedWhileNoAnalyticsManagerIsRegistered) {
  // Destroyed before the first frame, so it does not get to register and the ads manager finds no
  // instance to log to. The reward must still arrive.
  analytics.Destroy();
  Start();
  Latest().FinishLoading();
  ads.ShowVideoAd();
  Latest().EarnReward(Engine::Reward{"coins", 25.0});
  EXPECT_EQ(AnalyticsManager::Instance, nullptr);
  EXPECT_THAT(Events(), IsEmpty());
  EXPECT_THAT(order, ElementsAre("available", "reward coins 25"));
}

TEST_F(AdsManagerTest, ARetryWhoseManagerWasDestroyedDoesNothing) {
  Start();
  Latest().FailLoading("no fill");
  ads.Destroy();
  // 40 s, well past the 30 s after which the retry would have come.
  driver.RunFrames(80, FrameTime);
  EXPECT_EQ(AdCount(), 1u);
  EXPECT_EQ(AdsManager::Instance, nullptr);
}

}  // namespace
}  // namespace Quorlane::Testing
