#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/desktop/DataFiles.h"
#include "engine/desktop/DesktopNotifications.h"
#include "engine/desktop/JsonLinesAnalytics.h"
#include "engine/desktop/ServicesConfig.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "tests/support/PlatformTable.h"
#include "util/Clock.h"

namespace Quorlane::Testing {
namespace {

using Engine::Desktop::DesktopNotifications;
using Engine::Desktop::ServicesConfig;
using Engine::Desktop::SimulatedAdNetwork;
using Engine::Desktop::SimulatedVideo;
using Libraries::DateTime;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has hours, minutes and seconds, so a time of day lost on the way to the file or back would be
// noticed.
constexpr DateTime Today{2024, 3, 10, 15, 42, 7};

class DesktopServicesTest : public ServicesFixture {
 protected:
  std::filesystem::path Data() const { return folder / "data"; }

  // Due a whole number of days after the fixed time, at the same time of day. The word makes each
  // text recognisable.
  Engine::LocalNotification Reminder(std::string word, int days) {
    return {"Here's a hint!", "Did you try the word '" + word + "'?", Today.AddDays(days),
            "small_icon", "large_icon"};
  }

  // Declared before the scope that installs its address, so the clock is there first and goes
  // last.
  Libraries::FixedClock clock{Today};
  Engine::ScopedPlatform withClock{InstalledWith([this](auto& table) { table.clock = &clock; })};
};

TEST_F(DesktopServicesTest, PendingRemindersSurviveARestart) {
  {
    // The block ends this object's life, so what the next one knows can come only from the folder.
    DesktopNotifications notifications(Data());
    notifications.RegisterNotificationChannel(
        {"Notification", "Notification", "Notification", Engine::NotificationImportance::High});
    // Sent with the later one first: the checks below expect "ONE" in front, so pending reminders
    // are ordered by fire time and not by when they were sent.
    notifications.SendNotification(Reminder("TWO", 2), "Notification");
    notifications.SendNotification(Reminder("ONE", 1), "Notification");
  }
  DesktopNotifications reloaded(Data());
  ASSERT_EQ(reloaded.GetNotificationChannels().size(), 1u);
  EXPECT_EQ(reloaded.GetNotificationChannels()[0].Importance, Engine::NotificationImportance::High);
  const auto pending = reloaded.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].Notification.Text, "Did you try the word 'ONE'?");
  EXPECT_EQ(pending[0].Notification.FireTime, Today.AddDays(1));
  EXPECT_EQ(pending[1].Notification.LargeIcon, "large_icon");

  // Numbering goes on above the highest stored id after a reload. Starting again from the
  // beginning would give two pending reminders the same id.
  const int next = reloaded.SendNotification(Reminder("THREE", 3), "Notification");
  EXPECT_GT(next, std::max(pending[0].Id, pending[1].Id)) << "ids are not reused";

  // Reads the folder without going through the open object, so the reminder just sent must already
  // be on disk.
  const auto listed = Engine::Desktop::ListPendingNotifications(Data());
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(Engine::Desktop::FormatNotification(listed[0]),
            "2024-03-11T15:42:07 [Notification] Here's a hint! | Did you try the word 'ONE'?");
}

TEST_F(DesktopServicesTest, DueRemindersCountAsDisplayedUntilCancelled) {
  {
    DesktopNotifications notifications(Data());
    notifications.SendNotification(Reminder("ONE", 1), "Notification");
    notifications.SendNotification(Reminder("TWO", 2), "Notification");
  }
  // The clock stands exactly at the first reminder's fire time, which already counts as due; the
  // second is still a day away.
  clock.Set(Today.AddDays(1));
  DesktopNotifications later(Data());
  EXPECT_EQ(later.Pending().size(), 1u);
  ASSERT_EQ(later.Displayed().size(), 1u);
  EXPECT_THAT(log.Infos(), ::testing::Contains(::testing::HasSubstr("Notification shown - ")));

  // The two cancel calls cover separate groups: removing the displayed reminder leaves the pending
  // one, and the second call then empties the store.
  later.CancelAllDisplayedNotifications();
  EXPECT_THAT(later.Displayed(), IsEmpty());
  EXPECT_EQ(later.Pending().size(), 1u);
  later.CancelAllScheduledNotifications();
  EXPECT_THAT(Engine::Desktop::ListPendingNotifications(Data()), IsEmpty());
}

// Text that cannot be parsed costs one error and gives an empty list. The next send writes the
// store anew, so it can be read again.
TEST_F(DesktopServicesTest, ADamagedStoreStartsEmptyAndIsReplaced) {
  Engine::Desktop::DataFiles::WriteAtomically(Data() / DesktopNotifications::FileName, "{oops");
  const auto before = log.Errors().size();
  DesktopNotifications notifications(Data());
  EXPECT_THAT(notifications.Pending(), IsEmpty());
  EXPECT_EQ(log.Errors().size(), before + 1);
  notifications.SendNotification(Reminder("ONE", 1), "Notification");
  EXPECT_EQ(Engine::Desktop::ListPendingNotifications(Data()).size(), 1u);
}

// The simulated network on the real ad flow's timing: 1 s loads, 5 s videos.
class SimulatedAdNetworkTest : public DesktopServicesTest {
 protected:
  SimulatedAdNetworkTest() {
    // The presenter receives the video in place of a screen, so a case can watch the countdown and
    // close it.
    network.SetPresenter([this](const std::shared_ptr<SimulatedVideo>& video) { shown = video; });
    ad = network.CreateRewardedAd("test-rewarded-video");
    ad->OnAdLoaded = [this](Engine::RewardedAd&) { events.push_back("loaded"); };
    ad->OnAdFailedToLoad = [this](Engine::RewardedAd&, const Engine::AdError& e) {
      events.push_back("failed: " + e.Message);
    };
    ad->OnUserEarnedReward = [this](Engine::RewardedAd&, const Engine::Reward& r) {
      events.push_back("reward " + std::to_string(int(r.Amount)));
    };
    ad->OnAdClosed = [this](Engine::RewardedAd&) { events.push_back("closed"); };
  }

  // The frames of 0.25 s add up without rounding error, so four of them make exactly the 1 s a
  // load takes. A failed ASSERT leaves just this helper, and the calling test goes on.
  void LoadAndShow() {
    ad->LoadAd(Engine::AdRequest::Builder().AddTestDevice("device").Build());
    driver.RunSeconds(1.0f, 0.25f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ASSERT_NE(shown, nullptr);
  }

  SimulatedAdNetwork network;
  std::shared_ptr<Engine::RewardedAd> ad;
  std::shared_ptr<SimulatedVideo> shown;
  std::vector<std::string> events;
};

TEST_F(SimulatedAdNetworkTest, ALoadTakesAboutASecond) {
  ad->LoadAd(Engine::AdRequest::Builder().Build());
  // Three frames end a quarter of a second short of the load, and the fourth completes it.
  driver.RunSeconds(0.75f, 0.25f);
  EXPECT_FALSE(ad->IsLoaded());
  driver.RunFrame(0.25f);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_THAT(events, ElementsAre("loaded"));
}

// Runs twice the loading time, so that a second report, or a success after the failure, would show
// up in the events.
TEST_F(SimulatedAdNetworkTest, InFailModeEveryLoadFails) {
  network.SetFailLoads(true);
  ad->LoadAd(Engine::AdRequest::Builder().Build());
  driver.RunSeconds(2.0f, 0.25f);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_THAT(events, ElementsAre(::testing::StartsWith("failed: ")));
}

TEST_F(SimulatedAdNetworkTest, TheRewardComesOnlyAfterTheFullCountdown) {
  LoadAndShow();
  EXPECT_EQ(shown->SecondsLeft(), 5);
  driver.RunSeconds(4.75f, 0.25f);
  // The seconds left are rounded up: with 0.25 s to go the video still shows 1. The reward comes
  // with the frame that reaches 5 s.
  EXPECT_EQ(shown->SecondsLeft(), 1);
  EXPECT_THAT(events, ElementsAre("loaded"));
  driver.RunFrame(0.25f);
  EXPECT_TRUE(shown->Finished());
  EXPECT_THAT(events, ElementsAre("loaded", "reward 25"));
  shown->Close();
  // Closing again must not report again, as the single "closed" below shows.
  shown->Close();
  EXPECT_THAT(events, ElementsAre("loaded", "reward 25", "closed"));
}

TEST_F(SimulatedAdNetworkTest, AVideoClosedEarlyGrantsNothing) {
  LoadAndShow();
  driver.RunSeconds(3.0f, 0.25f);
  shown->Close();
  // The 3 s watched and these 5 s together exceed the video's length, so a countdown that went on
  // after closing would earn the reward.
  driver.RunSeconds(5.0f, 0.25f);
  EXPECT_FALSE(shown->Finished());
  EXPECT_THAT(events, ElementsAre("loaded", "closed"));
}

TEST_F(SimulatedAdNetworkTest, WithoutAPresenterTheVideoClosesItselfAtItsEnd) {
  // Replaces the presenter from the fixture. With nobody to close the video, the end of the
  // countdown must report the closing too, after the reward.
  network.SetPresenter(nullptr);
  ad->LoadAd(Engine::AdRequest::Builder().Build());
  driver.RunSeconds(1.0f, 0.25f);
  ad->Show();
  driver.RunSeconds(5.0f, 0.25f);
  EXPECT_THAT(events, ElementsAre("loaded", "reward 25", "closed"));
}

TEST_F(SimulatedAdNetworkTest, AnAdDroppedWhileLoadingNeverReports) {
  ad->LoadAd(Engine::AdRequest::Builder().Build());
  // Gives up the test's pointer while the load is pending. The time run afterwards would let the
  // load finish, yet no callback may come.
  ad.reset();
  driver.RunSeconds(2.0f, 0.25f);
  EXPECT_THAT(events, IsEmpty());
}

// The ads manager replaces its ad when the reward is earned; the video on screen then held
// its ad weakly, so its closing reached nobody.
TEST_F(SimulatedAdNetworkTest, AVideoReportsItsClosingAfterItsOwnerDroppedTheAdAndThenLetsGo) {
  ad->OnUserEarnedReward = [this](Engine::RewardedAd&, const Engine::Reward&) {
    events.push_back("reward");
    // Drops the owner's pointer from inside the ad's own callback. The hold that the video has on
    // the ad keeps it, and this running handler, alive.
    ad.reset();
  };
  LoadAndShow();
  // A weak pointer sees whether the ad still exists without keeping it alive itself.
  const std::weak_ptr<Engine::RewardedAd> watched = ad;
  driver.RunSeconds(5.0f, 0.25f);
  ASSERT_EQ(ad, nullptr);

  shown->Close();
  EXPECT_THAT(events, ElementsAre("loaded", "reward", "closed"));
  shown.reset();
  EXPECT_TRUE(watched.expired()) << "a closed video keeps nothing alive";
}

// The ads manager on the simulated network: a video watched to its end starts two loads, one
// when the reward is earned and one when the video closes.
class SimulatedAdsManagerTest : public DesktopServicesTest {
 protected:
  SimulatedAdsManagerTest() {
    network.SetPresenter([this](const std::shared_ptr<SimulatedVideo>& video) { shown = video; });
  }

  // Counts loads by the line the manager logs for each, since the network offers no count.
  long Loads() const {
    const std::vector<std::string> infos = log.Infos();
    return std::count(infos.begin(), infos.end(), "Loading rewarded Ad");
  }

  SimulatedAdNetwork network;
  Engine::ScopedPlatform withNetwork{InstalledWith([this](auto& table) { table.ads = &network; })};
  // Created after the network is in the platform table, so the manager gets its ads from there.
  Libraries::AdsManager& ads = root.AddComponent<Libraries::AdsManager>();
  std::shared_ptr<SimulatedVideo> shown;
};

// The count goes from 1 for the load at start-up to 2 with the reward and 3 with the closing.
// After that, 1.5 s is enough for a load of 1 s, and a video is available again.
TEST_F(SimulatedAdsManagerTest, AVideoWatchedToItsEndLoadsOnceForTheRewardAndOnceWhenClosed) {
  driver.RunSeconds(1.5f, 0.25f);
  ASSERT_TRUE(ads.IsVideoAdAvailable());
  ads.ShowVideoAd();
  ASSERT_NE(shown, nullptr);
  driver.RunSeconds(5.0f, 0.25f);
  ASSERT_TRUE(shown->Finished());
  EXPECT_EQ(Loads(), 2);

  shown->Close();
  EXPECT_EQ(Loads(), 3);
  driver.RunSeconds(1.5f, 0.25f);
  EXPECT_TRUE(ads.IsVideoAdAvailable());
}

TEST_F(DesktopServicesTest, EveryEventIsOneJsonLineFromEachClientWithoutTheKey) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  Engine::Desktop::JsonLinesAnalyticsClient client(Data());
  Engine::Desktop::JsonLinesEngineAnalytics engine(Data());
  {
    // The scope ends with the block, so both clients are out of the platform table before the file
    // is read.
    const Engine::ScopedPlatform toFiles{InstalledWith([&](auto& table) {
      table.analytics = &client;
      table.engineAnalytics = &engine;
    })};
    auto& analytics = root.AddComponent<Libraries::AnalyticsManager>();
    analytics.ApiKey = key;
    driver.RunFrame(FrameTime);
    analytics.LogEvent("level_played");
    analytics.LogEvent("rated_app", "ShowReward", "true");
  }

  std::ifstream in(Data() / Engine::Desktop::JsonLinesAnalyticsClient::FileName);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    // Searches the raw line before it is parsed, so the key would be found in whichever field it
    // stood.
    EXPECT_EQ(line.find(key), std::string::npos);
    lines.push_back(nlohmann::json::parse(line));
  }
  // Two events through two clients make four lines, with the engine's line before the product's.
  // The property of the second event stands in the fourth line, while the third has an empty
  // object.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2024-03-10T15:42:07","client":"engine",
      "name":"level_played","properties":{}})"));
  EXPECT_EQ(lines[1]["client"], "product");
  EXPECT_EQ(lines[1]["name"], "level_played");
  EXPECT_EQ(lines[3]["properties"], nlohmann::json::parse(R"({"ShowReward":"true"})"));
  EXPECT_EQ(lines[2]["properties"], nlohmann::json::object());
}

TEST_F(DesktopServicesTest, TheConfigFileOverridesDefaultsAndDropsMalformedKeys) {
  // No file exists yet, so this is the built-in default.
  EXPECT_EQ(ServicesConfig::Load(Data()).RewardedVideoAdUnitId, "rewarded-video");
  std::ofstream(Data() / ServicesConfig::FileName)
      << R"({"AnalyticsApiKey":"0123456789abcdef0123456789abcdef",
            "AnalyticsTestDeviceApiKey":"SECRET-BUT-WRONG","TestDeviceIds":["a1"],
            "FailAdLoads":true})";
  // Keys are judged one by one: the malformed one is dropped with a single error and the others
  // still take effect. A key missing from the file, such as the test ad unit, keeps its default.
  // The error may not quote the refused value, since it could be a real key in the wrong place.
  const auto before = log.Errors().size();
  const ServicesConfig config = ServicesConfig::Load(Data());
  EXPECT_EQ(config.AnalyticsApiKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(config.AnalyticsTestDeviceApiKey, "");
  EXPECT_THAT(config.TestDeviceIds, ElementsAre("a1"));
  EXPECT_TRUE(config.FailAdLoads);
  EXPECT_EQ(config.TestRewardedVideoAdUnitId, "test-rewarded-video");
  ASSERT_EQ(log.Errors().size(), before + 1);
  EXPECT_THAT(log.Errors().back(), ::testing::Not(::testing::HasSubstr("SECRET")));

  // Text where a list is expected gives an empty list, and again the message leaves the value out.
  std::ofstream(Data() / ServicesConfig::FileName) << R"({"TestDeviceIds":"SECRET"})";
  EXPECT_THAT(ServicesConfig::Load(Data()).TestDeviceIds, IsEmpty());
  EXPECT_THAT(log.Errors().back(), ::testing::Not(::testing::HasSubstr("SECRET")));
}

// The data folder keeps the player's progress and a device identifier: nobody else reads it.
TEST_F(DesktopServicesTest, TheDataFolderAndEveryFileInItAreOwnerOnly) {
  // Neither this folder nor its parent exists yet, so the mode of both is the one they are created
  // with.
  const std::filesystem::path fresh = folder / "fresh" / "data";
  const Engine::Headless::HeadlessPlatform platform(
      Engine::Headless::HeadlessPlatform::Settings{{fresh}, {}, {}});
  Engine::LoadOrCreateDeviceIdentifier(fresh);
  Engine::Desktop::JsonLinesAnalyticsClient(fresh).LogEvent("level_played");
  DesktopNotifications(fresh).SendNotification(Reminder("STAR", 1), "Notification");
  // Has to come before the game state manager is constructed, so that its save lands in the folder
  // under test.
  Libraries::Utility::StorageUtility::SetPersistentDataFolder(fresh);
  const Manager::GameStateManager saved;

  const auto mode = [](const std::filesystem::path& path) {
    // The word struct is needed because a function of the same name hides the type.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits and drops the file type: 0700 lets just the owner enter a folder,
    // 0600 just the owner read and write a file.
    return info.st_mode & 0777;
  };
  EXPECT_EQ(mode(fresh.parent_path()), 0700u);
  EXPECT_EQ(mode(fresh), 0700u);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fresh)) {
    EXPECT_EQ(mode(entry.path()), 0600u) << entry.path().filename();
    ++files;
  }
  // One file from each of the four writers above: device identifier, analytics, notifications and
  // game state. Without the count, the loop would also pass on an empty folder.
  EXPECT_EQ(files, 4);
}

}  // namespace
}  // namespace Quorlane::Testing
