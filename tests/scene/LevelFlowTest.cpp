/*
 * Plays levels through to the one after and checks coins, hints, reminders, prompts, reward videos
 * and the save along the way. The cases read the game from three sides: the live State(), the
 * Dump() of what is on show, and Saved(), a separate read of the save file. Dump() hands out the
 * sounds and events recorded since the Dump() before it, so a bare call clears them and a later
 * list can be compared exactly.
 */
#include <algorithm>
#include <string_view>

#include "engine/headless/RecordingAdNetwork.h"
#include "engine/headless/RecordingNotifications.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextElement.h"
#include "flow/GameManager.h"
#include "playfield/LevelCompleteDialog.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;

// Counts the '#' in the tile rows, one for each cell still covered. The fixture's first level
// starts with 4 + 4 + 4 + 3 + 3 = 18.
int Hidden(const Json& dump) {
  int count = 0;
  for (const auto& row : dump["tiles"]) {
    const std::string text = row;
    count += static_cast<int>(std::count(text.begin(), text.end(), '#'));
  }
  return count;
}

int Count(const Json& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

bool DialogOpen(const Json& dump, const std::string& name) {
  return Count(dump["dialogs"], name) == 1;
}

class LevelFlowTest : public SceneTest {
 protected:
  // The game on the fixture, at catalogue entry `level`, with the game screen shown.
  void PlayLevel(int level) {
    Start();
    State().LevelNumber = level;
    Play();
    // Drops the sounds and events of starting and entering.
    Dump();
  }

  // Call after Start, once the manager exists. The balance is written straight into the state, and
  // adding 0 then sends it through the manager; the case with 59 coins finds that amount in the
  // save although its hint is refused.
  void SetCoins(int coins) {
    State().CoinsAvailable = coins;
    Quorlane::Manager::GameManager::Instance->IncrementCoins(0);
  }

  // The path must lead to an active object with a text, since the lookup gives null for a hidden
  // or closed one.
  std::string Text(const char* path) {
    return player->FindActive(path)->GetComponent<Quorlane::Engine::TextElement>()->Text();
  }
};

TEST_F(LevelFlowTest, AHintWithSixtyCoinsRevealsOneCell) {
  PlayLevel(0);
  SetCoins(60);
  player->Press("HintsButton");
  player->Wait(1.0f);
  Json dump = Dump();
  EXPECT_EQ(dump["coins"], 0);
  EXPECT_EQ(dump["coinsText"], "0");
  EXPECT_EQ(Hidden(dump), 17);
  EXPECT_EQ(dump["events"], Json::array({"hint_used"}));
  EXPECT_EQ(Saved().CoinsAvailable, 0);
}

TEST_F(LevelFlowTest, AHintWithFiftyNineCoinsRefusesWithTheInvalidSound) {
  PlayLevel(0);
  SetCoins(59);
  Dump();
  player->Press("HintsButton");
  player->Wait(1.0f);
  Json dump = Dump();
  EXPECT_EQ(dump["coins"], 59);
  EXPECT_EQ(Hidden(dump), 18);
  EXPECT_EQ(dump["events"], Json::array());
  EXPECT_EQ(dump["sounds"], Json::array({"WordInvalid"}));
  EXPECT_EQ(Saved().CoinsAvailable, 59);
}

TEST_F(LevelFlowTest, AHintThatFinishesTheLastWordEndsTheLevel) {
  PlayLevel(1);
  Spell("DOG");
  // DOG and GOD are the level's words, so three hints at 60 coins each lay open the three letters
  // of GOD.
  for (int i = 0; i < 3; ++i) {
    player->Press("HintsButton");
    player->Wait(0.5f);
  }
  player->Wait(1.0f);
  Json dump = Dump();
  EXPECT_EQ(Count(dump["sounds"], "GameWin"), 1);
  EXPECT_TRUE(DialogOpen(dump, "LevelCompleteDialog"));
  // 250 - 3 * 60 leaves 70. The bonus for the finished set is not in it yet, as that is paid when
  // Next is pressed.
  EXPECT_EQ(dump["coins"], 250 - 180 + 0);
  const auto saved = Saved();
  // The save has moved on to the next level, with none in progress, before Next is pressed.
  EXPECT_EQ(saved.LevelNumber, 2);
  EXPECT_FALSE(saved.UxLevel);
}

TEST_F(LevelFlowTest, TheEndOfALevelPaysItsExtraWordsThenSavesThenOpensTheDialog) {
  PlayLevel(0);
  Spell("TSAR");
  Spell("SAT");
  for (const char* word : {"STAR", "RATS", "ARTS", "TAR"})
    Spell(word);
  Dump();
  const int before = State().CoinsAvailable;  // 250 + 4 coin tiles
  EXPECT_EQ(before, 254);
  // The player's own Spell, without the fixture's settling wait, so that the loop can stop at the
  // first frame with the dialog and see what was done before it.
  player->Spell("RAT");
  bool sawDialog = false;
  for (int frame = 0; frame < 240 && !sawDialog; ++frame) {
    player->Frames(1);
    if (game->LevelCompleteDialog->Object().ActiveInHierarchy()) {
      sawDialog = true;
      // Both extra-word coins have landed and the level is closed in the save.
      EXPECT_EQ(State().CoinsAvailable, before + 2);
      const auto saved = Saved();
      EXPECT_EQ(saved.LevelNumber, 1);
      EXPECT_FALSE(saved.UxLevel);
      EXPECT_EQ(saved.CoinsAvailable, before + 2);
    }
  }
  ASSERT_TRUE(sawDialog);
  player->Wait(0.5f);
  Json dump = Dump();
  EXPECT_EQ(Count(dump["sounds"], "GameWin"), 1);
  EXPECT_GE(Count(dump["sounds"], "Coin"), 2);
  // The dialog names the level to come, counted from one, while the progress counts the one just
  // solved: 1 of 2, which makes the bar half its track.
  EXPECT_EQ(Text("LevelCompleteDialog/LevelNumberText"), "Level 2");
  EXPECT_EQ(Text("LevelCompleteDialog/ProgressText"), "1 / 2");
  const auto* track = game->LevelCompleteDialog->Background.Get();
  const auto* bar = game->LevelCompleteDialog->ProgressBar.Get();
  EXPECT_FLOAT_EQ(bar->Object().GetLayoutRect()->Size().x,
                  track->Object().GetLayoutRect()->Size().x * 0.5f);
  EXPECT_EQ(player->FindActive("CoinsContent"), nullptr);
  EXPECT_NE(player->FindActive("LevelCompleteDialog/StarsContent"), nullptr) << "no empty slot";

  player->Press("NextLevelButton");
  player->Wait(1.5f);
  dump = Dump();
  EXPECT_EQ(dump["level"], 1);
  EXPECT_EQ(dump["dialogs"], Json::array());
  EXPECT_EQ(Count(dump["sounds"], "Click"), 1);
}

TEST_F(LevelFlowTest, TheLevelSetBonusIsPaidOnceHoweverOftenTheButtonIsPressed) {
  PlayLevel(1);
  Spell("DOG");
  Spell("GOD", 2.0f);
  ASSERT_TRUE(DialogOpen(Dump(), "LevelCompleteDialog"));
  EXPECT_EQ(Text("LevelCompleteDialog/ProgressText"), "2 / 2");
  EXPECT_NE(player->FindActive("CoinsContent"), nullptr);
  EXPECT_EQ(player->FindActive("LevelCompleteDialog/StarsContent"), nullptr);
  const int before = State().CoinsAvailable;
  player->Press("NextLevelButton");
  // Two presses with no wait between them and a third 0.1 seconds later; just one of them may
  // click and pay.
  player->Press("NextLevelButton");
  player->Wait(0.1f);
  player->Press("NextLevelButton");
  player->Wait(2.0f);
  Json dump = Dump();
  EXPECT_EQ(dump["coins"], before + 50);
  EXPECT_EQ(Saved().CoinsAvailable, before + 50);
  EXPECT_EQ(dump["level"], 2);
  EXPECT_EQ(Count(dump["sounds"], "Click"), 1);
}

TEST_F(LevelFlowTest, BackToHomeAndPlayAgainResumesTheSameLevel) {
  PlayLevel(0);
  Spell("STAR");
  player->Press("BackButton");
  player->Frames(2);
  EXPECT_EQ(player->FindActive("PlayButton"), nullptr);  // not before the hide has ended
  player->Wait(1.0f);
  Json home = Dump();
  EXPECT_EQ(home["screen"], "home");
  ASSERT_NE(player->FindActive("PlayButton"), nullptr);
  Play();
  Json dump = Dump();
  EXPECT_EQ(dump["level"], 0);
  EXPECT_EQ(dump["wordsFound"], Json::array({"STAR"}));
  EXPECT_EQ(dump["tiles"][0], "STAR");
}

TEST_F(LevelFlowTest, ARestartResumesALevelOnlyOnceAWordWasFoundInIt) {
  PlayLevel(0);
  SetCoins(250);
  player->Press("HintsButton");
  player->Wait(0.5f);
  Restart();
  // The hint's coins are saved, its cell is not.
  Play();
  Json fresh = Dump();
  EXPECT_EQ(fresh["coins"], 190);
  EXPECT_EQ(Hidden(fresh), 18);

  // ART is an extra word and fills no tile, yet it is enough to have the level resumed.
  Spell("ART");
  Restart();
  Play();
  Json resumed = Dump();
  EXPECT_EQ(resumed["extraWords"], Json::array({"ART"}));
  EXPECT_EQ(resumed["level"], 0);
}

TEST_F(LevelFlowTest, RemindersAreOnePerMissingWordADayApart) {
  PlayLevel(0);
  Spell("STAR");
  Spell("RATS");
  const auto& scheduled = services->Notifications().Scheduled();
  ASSERT_EQ(scheduled.size(), 3u);
  // The level's own order with the two found words left out; entry 0 is due one day after kToday,
  // entry 2 three days after.
  const char* missing[] = {"ARTS", "TAR", "RAT"};
  for (std::size_t i = 0; i < scheduled.size(); ++i) {
    EXPECT_EQ(scheduled[i].Notification.FireTime, kToday.AddDays(static_cast<long long>(i) + 1));
    EXPECT_NE(scheduled[i].Notification.Text.find(missing[i]), std::string::npos);
    EXPECT_EQ(scheduled[i].ChannelId, "Notification");
  }
  EXPECT_EQ(Dump()["reminders"], 3);
}

struct Permission {
  int level;
  bool asked;
};

class PermissionTest : public SceneTest, public ::testing::WithParamInterface<Permission> {};

TEST_P(PermissionTest, IsAskedFromGlobalLevelSixOn) {
  Start(ShippedAssets());
  State().LevelNumber = GetParam().level;
  // Switched off first, so that finding it on afterwards can come from the permission alone.
  State().Notifications = false;
  Play();
  Json dump = Dump();
  EXPECT_EQ(Count(dump["events"], "Notification_True"), GetParam().asked ? 1 : 0);
  const auto saved = Saved();
  EXPECT_EQ(saved.RequestedNotifications, GetParam().asked);
  EXPECT_EQ(State().Notifications, GetParam().asked);
  // Reminders follow the switch as the permission left it.
  EXPECT_EQ(dump["reminders"].get<int>() > 0, GetParam().asked);
}

// The two levels on either side of the threshold; the generated names are Level5 and Level6.
INSTANTIATE_TEST_SUITE_P(Levels, PermissionTest,
                         ::testing::Values(Permission{5, false}, Permission{6, true}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST_F(SceneTest, TheRatingPromptComesOnceAtLevelSixty) {
  Start(ShippedAssets());
  State().LevelNumber = 60;
  Play();
  Json dump = Dump();
  EXPECT_EQ(Count(dump["events"], "rate_app_dialog"), 1);
  EXPECT_TRUE(DialogOpen(dump, "RateAppDialog"));
  EXPECT_EQ(Saved().RatingLastAskedLevel, 60);

  // Leaves and enters the same level again; the 60 just saved as the level last asked at has to
  // hold the prompt back.
  player->Press("RateAppDialog/CloseButton");
  player->Wait(0.5f);
  player->Press("BackButton");
  player->Wait(1.0f);
  Play();
  dump = Dump();
  EXPECT_EQ(Count(dump["events"], "rate_app_dialog"), 0);
  EXPECT_FALSE(DialogOpen(dump, "RateAppDialog"));
}

TEST_F(SceneTest, AFailedVideoLoadIsRetriedEveryThirtySecondsAndAWatchedVideoPaysTwentyFive) {
  Start();
  auto& ads = services->Ads();
  ASSERT_EQ(ads.Ads().size(), 1u);
  // Round 1 starts with one ad: after 29.5 seconds there is still one, after 30.5 there are two.
  // Round 2 fails the second and ends with three, so the retry repeats at the same interval.
  for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
    ads.Latest().FailLoading("no fill");
    player->Wait(29.5f);
    EXPECT_EQ(ads.Ads().size(), attempt);
    player->Wait(1.0f);
    EXPECT_EQ(ads.Ads().size(), attempt + 1);
  }
  Play();
  EXPECT_EQ(player->FindActive("FreeCoinsButton"), nullptr);
  ads.Latest().FinishLoading();
  player->Wait(0.5f);
  ASSERT_NE(player->FindActive("FreeCoinsButton"), nullptr);
  Dump();
  player->Press("FreeCoinsButton");
  // The network's amount of 10 has no say: the game pays its own 25, so 250 becomes 275.
  ads.Latest().EarnReward({"coins", 10.0});
  ads.Latest().Close();
  player->Wait(0.5f);
  Json dump = Dump();
  EXPECT_EQ(dump["coins"], 275);
  EXPECT_EQ(Saved().CoinsAvailable, 275);
  EXPECT_EQ(Count(dump["events"], "ads_rewardedadshown"), 1);
  EXPECT_EQ(Count(dump["events"], "ads_userrewarded"), 1);
}

// Coins landing, a word found and the level closing may all ask for a save in one frame;
// the frame writes the save file once, at its end.
TEST_F(LevelFlowTest, EveryFrameOfALevelAndItsEndWritesTheSaveAtMostOnce) {
  using Quorlane::Libraries::Utility::StorageUtility;
  PlayLevel(0);
  int writes = 0;
  // The hook is called with the name of a step in a save; counting just the rename gives one per
  // write. Returning 0 reports no fault, so the writes go through.
  StorageUtility::SetWriteFaultForTesting([&writes](std::string_view step) {
    writes += step == "rename" ? 1 : 0;
    return 0;
  });
  int total = 0;
  int busiest = 0;
  // Runs frames one at a time with the count set back before each, so busiest ends as the most
  // writes seen in a single frame.
  const auto play = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      writes = 0;
      player->Frames(1);
      total += writes;
      busiest = std::max(busiest, writes);
    }
  };
  // Settling goes through play instead of the fixture's Spell, whose wait would run frames
  // unmeasured.
  for (const char* word : {"TSAR", "SAT", "STAR", "RATS", "ARTS", "TAR", "RAT"}) {
    player->Spell(word);
    play(90);
  }
  play(150);
  player->Press("NextLevelButton");
  play(240);
  // The hook refers to the local writes, so it has to go before the test ends and TearDown closes
  // the game.
  StorageUtility::SetWriteFaultForTesting({});

  EXPECT_EQ(State().LevelNumber, 1);
  EXPECT_GT(total, 0);
  EXPECT_EQ(busiest, 1);
}

}  // namespace
