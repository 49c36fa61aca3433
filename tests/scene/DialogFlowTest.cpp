/*
 * Plays the game through a simulated player in a test scene and checks its dialogs: the daily
 * gift, the rating flow, settings, extra words, free coins and the desktop's video panel. The
 * fixtures build on each other, the base one giving lookups by name and the derived ones bringing
 * the game to the point where their dialog opens. A test starts the game, presses controls, lets
 * frames or seconds pass, then compares the live state, the saved record and the dump. The counts
 * of events, sounds and links rely on each dump starting where the last one ended, so a bare
 * Dump() before a press discards what came earlier.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "animation/UiObjectExtensions.h"
#include "dialogs/RateAppDialog.h"
#include "driver/SimulatedVideos.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextElement.h"
#include "flow/GameManager.h"
#include "navigation/NavigationManager.h"
#include "scene/AdVideoPanel.h"
#include "services/SupportUtility.h"
#include "services/Switch.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Json = nlohmann::json;
using Quorlane::Engine::UiObject;
using Quorlane::Engine::Headless::RecordingAudioOutput;
using Quorlane::Libraries::Extensions::UiObjectExtensions;

// Counts the entries equal to the whole name, so "rating_3" is not found inside a longer event
// name.
int Count(const Json& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

class DialogFlowTest : public SceneTest {
 protected:
  // Reads ActiveInHierarchy, so a dialog still fading out counts as open until it is deactivated.
  // A name that no dialog has fails the test, so that a misspelt name cannot pass as a closed
  // dialog.
  bool IsOpen(const std::string& name) const {
    for (const auto& handle : game->Dialogs) {
      const UiObject* dialog = handle.Get();
      if (dialog->Name() == name)
        return dialog->ActiveInHierarchy();
    }
    ADD_FAILURE() << "no dialog " << name;
    return false;
  }

  // Time of the scene, not of the wall clock: it moves with the frames the player runs, so
  // differences between two readings do not depend on the machine's speed.
  double Now() { return game->GetScene().GetTime().Seconds(); }

  // An object that is not shown gives a placeholder with its path, so a comparison fails with a
  // readable message. An object that is shown must carry a TextElement.
  std::string Text(const char* path) {
    UiObject* object = player->FindActive(path);
    if (!object)
      return "<" + std::string(path) + " not shown>";
    return object->GetComponent<Quorlane::Engine::TextElement>()->Text();
  }

  // The total is written straight into the state; the increment of zero then runs the game's own
  // coin handling on it without changing the amount.
  void SetCoins(int coins) {
    State().CoinsAvailable = coins;
    Quorlane::Manager::GameManager::Instance->IncrementCoins(0);
  }

  // The switch must be showing, so the settings dialog has to be open before this is called.
  Quorlane::UX::Switch& SwitchNamed(const char* name) {
    return *player->FindActive(name)->GetComponent<Quorlane::UX::Switch>();
  }
};

// --- The daily gift -------------------------------------------------------------------

class DailyGiftTest : public DialogFlowTest {
 protected:
};

TEST_F(DailyGiftTest, ALaterDayOpensTheGiftOverTheHomeScreenAndTheSameDayDoesNot) {
  Start();
  EXPECT_FALSE(IsOpen("WelcomeBackDialog")) << "a first start records today's gift";
  Restart();
  EXPECT_FALSE(IsOpen("WelcomeBackDialog"));
  Stop();
  // The date moves while the game is stopped, so the next start is the first to see the new day.
  today = kToday.AddDays(1);
  Start();
  EXPECT_TRUE(IsOpen("WelcomeBackDialog"));
  EXPECT_EQ(Dump()["screen"], "home");
  EXPECT_TRUE(game->Overlay->ActiveSelf());
}

TEST_F(DailyGiftTest, CoinsLandATenthApartAndTheDateIsSavedAfterTheLastThenTheDialogCloses) {
  StartOnTheNextDay();
  player->Wait(0.3f);
  // Taken before the press, as the moment the date changes is what the loop below looks for.
  const auto dateBefore = State().LastRewardedDate;
  player->Press("Gift1");
  EXPECT_EQ(player->FindActive("Gift0"), nullptr);
  EXPECT_EQ(player->FindActive("Gift2"), nullptr);
  ASSERT_NE(player->FindActive("Gift1"), nullptr);

  const std::string text = Text("WelcomeBackDialog/CoinsContent/CoinsText");
  int amount = 0;
  ASSERT_EQ(std::sscanf(text.c_str(), "+%d Coins", &amount), 1) << text;
  ASSERT_TRUE(amount == 30 || amount == 40 || amount == 50) << text;
  // sscanf returns 1 once the number is read, even if the word after it differs, so the whole text
  // is compared here as well.
  EXPECT_EQ(text, "+" + std::to_string(amount) + " Coins");

  std::vector<double> landings;
  std::vector<int> totals;
  double dateSavedAt = -1.0;
  double closedAt = -1.0;
  // Runs frame by frame until the dialog closes; the 300 frames only bound the loop should it
  // never close.
  for (int frame = 0; frame < 300 && closedAt < 0.0; ++frame) {
    player->Frames(1);
    // Each change of the total is one landing. The first is compared with the 250 coins at the
    // start, later ones with the last total seen; two coins landing in one frame would give one
    // entry and fail the comparison with the expected totals.
    if (State().CoinsAvailable != (totals.empty() ? 250 : totals.back())) {
      landings.push_back(Now());
      totals.push_back(State().CoinsAvailable);
    }
    // Looked at after the coins of the same frame, so a date saved in the very frame of the last
    // landing passes, while one saved before it fails.
    if (dateSavedAt < 0.0 && State().LastRewardedDate != dateBefore) {
      dateSavedAt = Now();
      EXPECT_EQ(State().CoinsAvailable, 250 + amount) << "the date came before the last coin";
    }
    if (closedAt < 0.0 && !IsOpen("WelcomeBackDialog"))
      closedAt = Now();
  }

  std::vector<int> expected;
  // Every coin is worth ten: a gift of 30 gives 260, 270 and 280.
  for (int landed = 1; landed <= amount / 10; ++landed)
    expected.push_back(250 + 10 * landed);
  EXPECT_EQ(totals, expected);
  for (std::size_t i = 1; i < landings.size(); ++i)
    EXPECT_NEAR(landings[i] - landings[i - 1], 0.1, 0.02);
  // The checks below read the last landing, which an empty list does not have.
  ASSERT_FALSE(landings.empty());
  // A date that was never saved leaves -1 here and fails too.
  EXPECT_NEAR(dateSavedAt, landings.back(), 0.02);
  // One second's wait, then the close's 0.2 s fade.
  EXPECT_NEAR(closedAt - landings.back(), 1.2, 0.05);
  EXPECT_FALSE(game->Overlay->ActiveSelf());

  // The live state could be right without having been written, so the saved record is checked on
  // its own.
  const auto saved = Saved();
  EXPECT_EQ(saved.CoinsAvailable, 250 + amount);
  EXPECT_EQ(saved.LastRewardedDate, State().LastRewardedDate);
  Restart();
  EXPECT_FALSE(IsOpen("WelcomeBackDialog")) << "the gift is paid for today";
}

// --- The rating flow ------------------------------------------------------------------

class RatingFlowTest : public DialogFlowTest {
 protected:
  // The shipped catalogue at global level 60, where the star dialog opens.
  void OpenStarDialog() {
    Start(ShippedAssets());
    State().LevelNumber = 60;
    Play();
    // Discards the events of the opening, so that later dumps report only what the test itself
    // causes.
    Dump();
    ASSERT_TRUE(IsOpen("RateAppDialog"));
  }

  // One entry per star in the order of the dialog's list. A star is filled when its sprite uses
  // the filled texture; one without a sprite counts as empty.
  std::vector<bool> Filled() {
    std::vector<bool> filled;
    for (const Quorlane::Engine::Handle<UiObject>& handle : game->RateAppDialog->Stars) {
      UiObject* star = handle.Get();
      const auto* image = star->GetComponent<Quorlane::Engine::ImageElement>();
      const auto& sprite = image->GetSprite();
      filled.push_back(sprite && sprite->texture == game->RateAppDialog->StarFilled.texture);
    }
    return filled;
  }

  // Tells three cases apart: no value when no rated_app event carries the property, "<null>" when
  // the property is there without a value, and otherwise its text. The first event that carries it
  // decides.
  std::optional<std::string> ShowRewardOfRatedApp() {
    for (const auto& event : services->Analytics().Events()) {
      if (event.Name == "rated_app" && event.Properties) {
        const auto it = event.Properties->find("ShowReward");
        if (it != event.Properties->end())
          return it->second.value_or("<null>");
      }
    }
    return std::nullopt;
  }
};

TEST_F(RatingFlowTest, ThreeStarsAreFilledSentAndEndTheFlow) {
  OpenStarDialog();
  player->Wait(0.3f);
  EXPECT_EQ(Filled(), (std::vector<bool>{false, false, false, false, false}));
  // The stars' names count from zero, so Star2 is the third star: it fills three and sends
  // rating_3.
  player->Press("Star2");
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, false}));
  player->Wait(0.5f);
  const Json dump = Dump();
  EXPECT_EQ(Count(dump["events"], "rating_3"), 1);
  EXPECT_EQ(dump["dialogs"], Json::array());
  EXPECT_FALSE(game->Overlay->ActiveSelf());
  EXPECT_FALSE(State().RatedApp);
}

TEST_F(RatingFlowTest, FourStarsOpenTheStorePromptInTheSameFrameAndTheOverlayStays) {
  OpenStarDialog();
  player->Wait(0.3f);
  player->Press("Star3");
  EXPECT_TRUE(IsOpen("StoreRateAppDialog"));
  EXPECT_EQ(Count(Dump()["events"], "rating_4"), 1);
  // Checked on every frame, because an overlay that dropped out for a single frame between the two
  // dialogs would not show in a check at the end.
  for (int frame = 0; frame < 30; ++frame) {
    player->Frames(1);
    ASSERT_TRUE(game->Overlay->ActiveSelf()) << "frame " << frame;
  }
  EXPECT_FALSE(IsOpen("RateAppDialog"));
  EXPECT_TRUE(IsOpen("StoreRateAppDialog"));
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetAlpha(*game->Overlay), 0.3f);
}

// One case of the prompt. The coins are compared with coinsAtOnce right after the press and again
// 2.8 s later, and with coinsAfterWait 3.3 s after the press.
struct StorePrompt {
  const char* name;
  bool rewardFlag;  // the remote flag, fetched before the prompt opens; else defaults
  const char* showReward;
  int coinsAtOnce;
  int coinsAfterWait;
};

class StorePromptTest : public RatingFlowTest, public ::testing::WithParamInterface<StorePrompt> {};

TEST_P(StorePromptTest, TheRateButtonOpensTheStoreAndPaysOnlyWithTheReward) {
  const StorePrompt& c = GetParam();
  OpenStarDialog();
  // The settings must be complete before Star4 is pressed, since that press opens the prompt.
  if (c.rewardFlag) {
    services->RemoteSettings().SetBool("RateAppReward", true);
    services->RemoteSettings().Complete();
  }
  player->Press("Star4");
  player->Wait(0.3f);
  EXPECT_EQ(player->FindActive("Reward") != nullptr, c.rewardFlag);
  EXPECT_EQ(player->FindActive("StoreRateAppDialog/StarsContent") != nullptr, !c.rewardFlag)
      << "stars in the reward's place";
  // Empties the list of links, so the one compared below can only come from the button.
  Dump();
  player->Press("RateAppObject");
  Json dump = Dump();
  EXPECT_EQ(dump["urls"], Json::array({"market://details?id=com.glimmerhop.game"}));
  EXPECT_EQ(ShowRewardOfRatedApp(), c.showReward);
  EXPECT_EQ(State().CoinsAvailable, c.coinsAtOnce);
  // The two waits bracket the payment: nothing yet at 2.8 s, all of it by 3.3 s. Without a reward
  // the prompt has already closed by the first check.
  player->Wait(2.8f);
  EXPECT_EQ(State().CoinsAvailable, c.coinsAtOnce);
  EXPECT_EQ(IsOpen("StoreRateAppDialog"), c.rewardFlag) << "open through the wait";
  player->Wait(0.5f);
  EXPECT_EQ(State().CoinsAvailable, c.coinsAfterWait);
  EXPECT_FALSE(IsOpen("StoreRateAppDialog"));
  const auto saved = Saved();
  EXPECT_TRUE(saved.RatedApp);
  EXPECT_EQ(saved.CoinsAvailable, c.coinsAfterWait);
}

// Both cases start from 250 coins; the reward adds 250, which makes 500.
INSTANTIATE_TEST_SUITE_P(Reward, StorePromptTest,
                         ::testing::Values(StorePrompt{"Defaults", false, "false", 250, 250},
                                           StorePrompt{"Offered", true, "true", 250, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatingFlowTest, OnceRatedTheStarDialogNeverOpensAgain) {
  OpenStarDialog();
  player->Press("Star4");
  player->Wait(0.3f);
  player->Press("RateAppObject");
  player->Wait(0.5f);
  ASSERT_TRUE(State().RatedApp);
  player->Press("BackButton");
  player->Wait(1.0f);
  // Even with the last prompt forgotten, level 60 does not ask again.
  State().RatingLastAskedLevel = 0;
  Play();
  // The event of the first opening went with the dump in OpenStarDialog, so a count of zero speaks
  // for this second visit alone.
  EXPECT_EQ(Count(Dump()["events"], "rate_app_dialog"), 0);
  EXPECT_FALSE(IsOpen("RateAppDialog"));
}

// The flag arrives during one showing and must leave its button alone; the button is gone only
// when the dialog opens again.
TEST_F(RatingFlowTest, AFlagFetchedWhileTheDialogIsOpenCountsFromItsNextShowing) {
  OpenStarDialog();
  EXPECT_NE(player->FindActive("RateAppDialog/CloseButton"), nullptr) << "shown by default";
  services->RemoteSettings().SetBool("RateAppCloseButton", false);
  services->RemoteSettings().Complete();
  // A frame passes so that a change applied to the open dialog would have had the chance to show.
  player->Frames(1);
  ASSERT_NE(player->FindActive("RateAppDialog/CloseButton"), nullptr);
  player->Press("RateAppDialog/CloseButton");
  player->Wait(0.5f);
  player->Press("BackButton");
  player->Wait(1.0f);
  // Forgets that this level has already asked, so the dialog can open a second time at level 60.
  State().RatingLastAskedLevel = 0;
  Play();
  ASSERT_TRUE(IsOpen("RateAppDialog"));
  EXPECT_EQ(player->FindActive("RateAppDialog/CloseButton"), nullptr);
}

// --- Settings -------------------------------------------------------------------------

TEST_F(DialogFlowTest, TheSettingsDialogOpensFromBothScreensWithTheSavedSwitches) {
  Start();
  // Changed in the state after the start but before the dialog opens, so the switch shows the flag
  // as it is at the opening.
  State().Music = false;
  player->Press("SettingsButton");
  player->Wait(0.3f);
  ASSERT_TRUE(IsOpen("SettingsDialog"));
  EXPECT_FALSE(SwitchNamed("MusicSwitch").State);
  EXPECT_TRUE(SwitchNamed("SoundSwitch").State);
  EXPECT_TRUE(SwitchNamed("NotificationsSwitch").State);
  player->Press("SettingsDialog/CloseButton");
  player->Wait(0.3f);
  EXPECT_FALSE(IsOpen("SettingsDialog"));

  Play();
  player->Press("SettingsButton");
  player->Wait(0.3f);
  EXPECT_TRUE(IsOpen("SettingsDialog"));
  EXPECT_EQ(Dump()["screen"], "game");
}

// The pointer to member lets one test read the same flag from both the live state and the saved
// record.
struct Setting {
  const char* name;
  const char* control;
  bool Quorlane::Model::Data::GameState::*flag;
  bool changesMusicVolume;
};

class SettingsSwitchTest : public DialogFlowTest, public ::testing::WithParamInterface<Setting> {};

TEST_P(SettingsSwitchTest, ATapSavesTheFlagAndOnlyMusicChangesTheVolumeAtOnce) {
  const Setting& c = GetParam();
  Start();
  player->Press("SettingsButton");
  player->Wait(0.3f);
  // Marks where the recording stands before the tap, so the volume changes made while the game
  // started are left out.
  const std::size_t before = platform->Audio().Records().size();
  player->Press(c.control);

  EXPECT_FALSE(SwitchNamed(c.control).State);
  EXPECT_FALSE(State().*c.flag);
  EXPECT_FALSE(Saved().*c.flag);
  std::vector<float> musicVolumes;
  const auto& records = platform->Audio().Records();
  for (std::size_t i = before; i < records.size(); ++i) {
    if (records[i].action == RecordingAudioOutput::Action::Volume &&
        records[i].clip == "Audio/Music")
      musicVolumes.push_back(records[i].volume);
  }
  // A tap on the music switch must give exactly one volume change, to zero; the other switches
  // must give none for the music clip.
  if (c.changesMusicVolume)
    EXPECT_EQ(musicVolumes, std::vector<float>{0.0f});
  else
    EXPECT_TRUE(musicVolumes.empty());

  // The second tap turns the flag back on, which shows that the switch works both ways and saves
  // each time.
  player->Press(c.control);
  EXPECT_TRUE(State().*c.flag);
  EXPECT_TRUE(Saved().*c.flag);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(Setting{"Music", "MusicSwitch",
                                                   &Quorlane::Model::Data::GameState::Music, true},
                                           Setting{"Sound", "SoundSwitch",
                                                   &Quorlane::Model::Data::GameState::Sound, false},
                                           Setting{"Notifications", "NotificationsSwitch",
                                                   &Quorlane::Model::Data::GameState::Notifications,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFlowTest, NotificationsOffCancelsEveryReminderAndOnSchedulesNone) {
  Start();
  Play();
  // Without a reminder to begin with, the zero after the tap would prove nothing.
  ASSERT_GT(Dump()["reminders"].get<int>(), 0);
  player->Press("SettingsButton");
  player->Wait(0.3f);
  player->Press("NotificationsSwitch");
  EXPECT_EQ(Dump()["reminders"], 0);
  player->Press("NotificationsSwitch");
  player->Wait(0.2f);
  EXPECT_EQ(Dump()["reminders"], 0) << "reminders wait for the next level load";
  EXPECT_TRUE(Saved().Notifications);
}

TEST_F(DialogFlowTest, TheSupportButtonOpensOneMailLinkWithTheSubject) {
  Start();
  player->Press("SettingsButton");
  player->Wait(0.3f);
  Dump();
  player->Press("SupportButton");
  // Compared as a whole list, so a second link from the same press fails as well.
  EXPECT_EQ(Dump()["urls"],
            Json::array({"mailto:" + Assets::Libraries::Utility::SupportUtility::SupportEmail() +
                         "?subject=Glimmerhop Support&body="}));
}

TEST_F(DialogFlowTest, ADialogReopenedATenthAfterClosingStaysOpen) {
  Start();
  player->Press("SettingsButton");
  player->Wait(0.3f);
  player->Press("SettingsDialog/CloseButton");
  player->Wait(0.1f);
  // The overlay covers the settings button while it fades: the reopening comes from code.
  game->Navigation->ShowSettingsDialog();
  // Long enough for the interrupted close to have run out. Had it gone on beside the reopening, it
  // would have left the dialog inactive or the overlay transparent, which the checks below would
  // catch.
  player->Wait(0.3f);
  UiObject& dialog = *game->Navigation->SettingsDialog;
  EXPECT_TRUE(dialog.ActiveSelf());
  EXPECT_TRUE(game->Overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetAlpha(dialog), 1.0f);
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetAnchoredPosition(dialog).y, 0.0f);
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetAlpha(*game->Overlay), 0.3f);
}

// --- Extra words and free coins --------------------------------------------------------

TEST_F(DialogFlowTest, TheExtraWordsDialogListsOneWordPerLine) {
  Start();
  Play();
  for (const char* word : {"ART", "SAT", "TSAR"})
    Spell(word);
  player->Press("ExtraWordsButton");
  player->Wait(0.3f);
  EXPECT_TRUE(IsOpen("ExtraWordsDialog"));
  // The words stand in the order they were spelled, with no line break after the last.
  EXPECT_EQ(Text("TextArea"), "ART\nSAT\nTSAR");
  player->Press("ExtraWordsDialog/CloseButton");
  player->Wait(0.3f);
  EXPECT_FALSE(IsOpen("ExtraWordsDialog"));
}

// One way to ask for free coins, with or without a video ready to play.
struct FreeCoinsOffer {
  const char* name;
  const char* control;
  bool videoLoaded;
};

class FreeCoinsOfferTest : public DialogFlowTest,
                           public ::testing::WithParamInterface<FreeCoinsOffer> {};

TEST_P(FreeCoinsOfferTest, TheDialogOpensOnlyWithALoadedVideo) {
  const FreeCoinsOffer& c = GetParam();
  Start();
  Play();
  // Too few coins for a hint, so the hint button leads to the offer instead of spending; the total
  // must still be 59 afterwards.
  SetCoins(59);
  if (c.videoLoaded)
    services->Ads().Latest().FinishLoading();
  player->Wait(0.5f);
  Dump();
  player->Press(c.control);
  player->Wait(0.3f);
  const Json dump = Dump();
  EXPECT_EQ(IsOpen("FreeCoinsDialog"), c.videoLoaded);
  EXPECT_EQ(Count(dump["sounds"], "SlideIn"), c.videoLoaded ? 1 : 0);
  EXPECT_EQ(dump["coins"], 59);
  // With no dialog open there is no watch button to press.
  if (!c.videoLoaded)
    return;
  player->Press("WatchButton");
  player->Wait(0.3f);
  EXPECT_FALSE(IsOpen("FreeCoinsDialog"));
  EXPECT_EQ(Count(Dump()["events"], "ads_rewardedadshown"), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, FreeCoinsOfferTest,
                         ::testing::Values(FreeCoinsOffer{"HintWithoutVideo", "HintsButton", false},
                                           FreeCoinsOffer{"HintWithVideo", "HintsButton", true},
                                           FreeCoinsOffer{"CounterWithoutVideo", "CoinCounter",
                                                          false},
                                           FreeCoinsOffer{"CounterWithVideo", "CoinCounter", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFlowTest, AHintWithFiftyNineCoinsStillGivesItsFeedbackFirst) {
  Start();
  Play();
  SetCoins(59);
  services->Ads().Latest().FinishLoading();
  player->Wait(0.5f);
  Dump();
  player->Press("HintsButton");
  const auto sounds = Dump()["sounds"].get<std::vector<std::string>>();
  // The order matters here: the sound of the refused hint comes before that of the dialog sliding
  // in.
  EXPECT_EQ(sounds, (std::vector<std::string>{"WordInvalid", "SlideIn"}));
}

// --- The desktop's video --------------------------------------------------------------

class AdVideoPanelTest : public DialogFlowTest {
 protected:
  // The network is set before Start so that the game starts with it, and the panel is connected
  // after, since it belongs to the started game. Each test then begins with the video just opened.
  void SetUp() override {
    DialogFlowTest::SetUp();
    adNetwork = &network;
    Start();
    Quorlane::Driver::PresentVideosOn(network, *game->AdVideo);
    // The simulated load takes a second.
    player->Wait(1.5f);
    Play();
    player->Press("FreeCoinsButton");
  }

  // Owned by the fixture; adNetwork holds only its address.
  Quorlane::Engine::Desktop::SimulatedAdNetwork network;
};

TEST_F(AdVideoPanelTest, CountsDownFiveSecondsAndPaysOnlyAtTheEnd) {
  ASSERT_TRUE(game->AdVideo->Object().ActiveSelf());
  EXPECT_EQ(Text("CountdownText"), "Your coins arrive in 5");
  // The countdown rounds up: after 2.05 s there are 2.95 s left, shown as 3, and after 4.95 s the
  // last 0.05 s still shows 1. The final 0.1 s passes the end and pays 25 coins.
  player->Wait(2.05f);
  EXPECT_EQ(Text("CountdownText"), "Your coins arrive in 3");
  player->Wait(2.9f);
  EXPECT_EQ(Text("CountdownText"), "Your coins arrive in 1");
  EXPECT_EQ(State().CoinsAvailable, 250);
  player->Wait(0.1f);
  EXPECT_EQ(State().CoinsAvailable, 275);
  EXPECT_EQ(Text("CountdownText"), "Thanks for watching! Your coins are in.");
  player->Press("AdVideoPanel/CloseButton");
  EXPECT_FALSE(game->AdVideo->Object().ActiveSelf());
  EXPECT_EQ(Saved().CoinsAvailable, 275);
}

TEST_F(AdVideoPanelTest, ClosingBeforeTheEndPaysNothing) {
  player->Wait(2.0f);
  player->Press("AdVideoPanel/CloseButton");
  EXPECT_FALSE(game->AdVideo->Object().ActiveSelf());
  // Runs past the moment the video would have ended, so a payment that merely came late would be
  // seen.
  player->Wait(5.0f);
  EXPECT_EQ(State().CoinsAvailable, 250);
  EXPECT_EQ(Count(Dump()["events"], "ads_userrewarded"), 0);
}

}  // namespace
