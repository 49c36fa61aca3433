/*
 * Follows a submitted word through the game screen: how it is judged, which sound and event it
 * causes, when it is saved, and how the last word leads on to the dialog and the next level.
 * Submit is used where only the result matters; tests about order call CheckForWord themselves and
 * step the scene, so that they can look at the state in between. Saves are detected by marking the
 * coin balance in memory and looking for the mark in the file. The later tests load levels under
 * chosen numbers to reach the prompts tied to them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/flow/FlowFixture.h"

namespace FlowTesting {
namespace {

using Model::UX::LetterState;
using Model::UX::UXLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Level 0 of the fixture catalogue: CAT across the top row, ACT down the middle column.
class GameScreenTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    EnterTheLevel();
  }

  // The level's first catalogue entry under another global number.
  std::shared_ptr<UXLevel> LevelNumbered(int globalLevelNumber) {
    // A copy is renumbered, so the number of the catalogue's own entry stays as it is for later
    // loads.
    auto level = std::make_shared<UXLevel>(*levels->Levels[0]);
    level->GlobalLevelNumber = globalLevelNumber;
    return level;
  }

  // Marks the in-memory state so that a later save shows up in the file.
  void MarkUnsaved() { Settings().CoinsAvailable = 1234; }
  // Works only while the balance stays at the marked 1234: a step that pays or spends coins after
  // the mark would make a real save look like none.
  bool SavedSinceMark() const { return Saved().CoinsAvailable == 1234; }

  std::string ExtraWordsText() const { return buttons->ExtraWordsText->Text(); }
};

TEST_F(GameScreenTest, ANewLevelWordIsRevealedThenSavedAndTheRemindersRebuilt) {
  // Called directly, since Submit would run on past the moment between the judging and the save.
  Engine::Task<void> task = gameScreen->CheckForWord(std::string("cat"));
  EXPECT_THAT(TakeSounds(), ::testing::Contains("WordValid"));
  EXPECT_TRUE(Level()->IsWordFound("CAT"));
  // The save waits for the reveal.
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(Settings().UxLevel, nullptr);

  for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
    scene.Step(kFrame);
  ASSERT_TRUE(task.IsCompleted());
  // Memory holds the very level on screen, whereas the file is read back into a separate object
  // and so is checked by its content.
  EXPECT_EQ(Settings().UxLevel, Level());
  const auto saved = Saved();
  ASSERT_NE(saved.UxLevel, nullptr);
  EXPECT_TRUE(saved.UxLevel->IsWordFound("CAT"));
  EXPECT_EQ(saved.LevelNumber, 0);

  // With CAT found, ACT is the one word left, so there is one reminder, due a day after the fixed
  // clock.
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Scheduled()[0].Notification.Text,
            "Did you try the word 'ACT' \U0001F914?");
  EXPECT_EQ(notifications.Scheduled()[0].Notification.FireTime, kNow.AddDays(1));
  EXPECT_FALSE(navigation->LevelCompleteDialog->Object().ActiveSelf());
}

TEST_F(GameScreenTest, ARepeatedLevelWordIsRejectedWithoutSaving) {
  Submit("CAT");
  TakeSounds();
  // Marked after the first submission, whose own save would otherwise carry the mark into the
  // file.
  MarkUnsaved();
  Submit("cat");
  EXPECT_THAT(TakeSounds(), ElementsAre("WordInvalid"));
  EXPECT_FALSE(SavedSinceMark());
  // Also a dictionary word, but never an extra word.
  EXPECT_FALSE(Level()->ExtraWordsFound.has_value());
  EXPECT_FALSE(buttons->ExtraWordsButton->ActiveSelf());
}

TEST_F(GameScreenTest, AWordOfBothLevelAndDictionaryIsJudgedAsALevelWord) {
  Submit("act");
  EXPECT_TRUE(Level()->IsWordFound("ACT"));
  EXPECT_FALSE(Level()->ExtraWordsFound.has_value());
}

TEST_F(GameScreenTest, ANewExtraWordIsStoredUpperCasedCountedAndSaved) {
  MarkUnsaved();
  Submit("tac");
  EXPECT_THAT(TakeSounds(), ElementsAre("WordValid"));
  // Fatal, because the lines below read through the optional.
  ASSERT_TRUE(Level()->ExtraWordsFound.has_value());
  EXPECT_THAT(
      std::vector<std::string>(Level()->ExtraWordsFound->begin(), Level()->ExtraWordsFound->end()),
      ElementsAre("TAC"));
  EXPECT_EQ(ExtraWordsText(), "1");
  EXPECT_TRUE(SavedSinceMark());
  ASSERT_NE(Saved().UxLevel, nullptr);
  EXPECT_TRUE(Saved().UxLevel->IsExtraWordFound("TAC"));
}

TEST_F(GameScreenTest, ARepeatedExtraWordShakesTheCounterWithoutSaving) {
  Submit("tac");
  // Lets the button come to rest first, so that homeX is its settled position and the shake alone
  // moves it.
  Run(0.5f);
  TakeSounds();
  MarkUnsaved();
  const float homeX = UiObjectExtensions::GetAnchoredPosition(*buttons->ExtraWordsButton).x;
  Engine::Task<void> task = gameScreen->CheckForWord(std::string("TaC"));
  // A repeated extra word has no reveal to wait for, so the task is complete before a single frame
  // has run.
  EXPECT_TRUE(task.IsCompleted());
  float furthest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    scene.Step(kFrame);
    const float x = UiObjectExtensions::GetAnchoredPosition(*buttons->ExtraWordsButton).x;
    furthest = std::max(furthest, std::abs(x - homeX));
  }
  EXPECT_THAT(TakeSounds(), ElementsAre("WordAlreadyFound"));
  EXPECT_GT(furthest, 1.0f);
  EXPECT_EQ(Level()->ExtraWordsFound->Count(), 1);
  EXPECT_EQ(ExtraWordsText(), "1");
  EXPECT_FALSE(SavedSinceMark());
}

// One submitted word and the feedback it must cause. An empty optional stands for no word at all,
// which is a different input from an empty string.
struct Judged {
  std::optional<std::string> word;
  std::vector<std::string> sounds;
  std::vector<std::string> events;
  bool saved;
};

class JudgedWords : public GameScreenTest, public ::testing::WithParamInterface<Judged> {};

TEST_P(JudgedWords, GiveTheirFeedback) {
  const Judged& judged = GetParam();
  MarkUnsaved();
  // An absent word goes through twice: here as an empty string, then below as nullopt. Both must
  // stay silent, as the sounds and events are taken after the two calls.
  Submit(judged.word.value_or(""));
  if (!judged.word) {
    // Absent, as the wheel never sends it but a caller may.
    Engine::Task<void> task = gameScreen->CheckForWord(std::nullopt);
    EXPECT_TRUE(task.IsCompleted());
  }
  EXPECT_EQ(TakeSounds(), judged.sounds);
  EXPECT_EQ(TakeEvents(), judged.events);
  EXPECT_EQ(SavedSinceMark(), judged.saved);
  EXPECT_FALSE(Level()->IsWordFound("CAT"));
}

// Blank input gives no feedback at all. "c" is no dictionary word, so its event is followed by the
// invalid sound; "a" is one, so it is accepted and saved as well.
INSTANTIATE_TEST_SUITE_P(
    GameScreen, JudgedWords,
    ::testing::Values(Judged{std::nullopt, {}, {}, false}, Judged{"", {}, {}, false},
                      Judged{"  \t", {}, {}, false}, Judged{"xyz", {"WordInvalid"}, {}, false},
                      Judged{"c", {"WordInvalid"}, {"single_letter_click"}, false},
                      // A one-letter dictionary word is judged on after the event.
                      Judged{"a", {"WordValid"}, {"single_letter_click"}, true}));

TEST_F(GameScreenTest, TheEndOfALevelSavesTheNextLevelBeforeTheDialogOpens) {
  Submit("tac");
  Submit("cat");
  TakeSounds();
  Engine::Task<void> last = gameScreen->CheckForWord(std::string("act"));
  // Taken after the last word was submitted but before any frame, so the coin paid for "tac" is
  // still to come.
  const int coinsBefore = Settings().CoinsAvailable;
  bool opened = false;
  for (int i = 0; i < 600 && !opened; ++i) {
    scene.Step(kFrame);
    opened = levelComplete->Object().ActiveSelf();
    // As long as the dialog is closed the file must still name level 0; by the step that opens it,
    // the file must name level 1.
    if (!opened) {
      EXPECT_EQ(Saved().LevelNumber, 0);
    }
  }
  ASSERT_TRUE(opened);
  const auto saved = Saved();
  EXPECT_EQ(saved.LevelNumber, 1);
  EXPECT_EQ(saved.UxLevel, nullptr);
  // The extra word's coin landed before the dialog opened.
  EXPECT_EQ(Settings().CoinsAvailable, coinsBefore + 1);
  const auto sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "GameWin"), sounds.end());
  // Saved level numbers count from 0 while the label counts from 1, so level 1 reads "Level 2".
  EXPECT_EQ(levelComplete->LevelNumberText->Text(), "Level 2");
  // The last word found by typing leaves no reminder.
  EXPECT_THAT(notifications.Scheduled(), IsEmpty());
}

TEST_F(GameScreenTest, TheNextLevelLoadsFromTheCatalogueAfterTheDialog) {
  Submit("cat");
  Submit("act");
  Run(1.0f);
  // Called in place of the dialog's button, after a second in which the finished level has wound
  // up.
  gameScreen->LoadNextLevel();
  Run(2.0f);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->GlobalLevelNumber, 1);
  EXPECT_THAT(TakeEvents(), ::testing::Contains("level_played"));
  EXPECT_TRUE(gameScreen->IsScreenActive());
}

TEST_F(GameScreenTest, TheRatingPromptComesAtLevelSixtyOnlyOnceAndNeverAfterRating) {
  gameScreen->LoadUxLevel(LevelNumbered(59));
  EXPECT_FALSE(rateAppDialog->ActiveSelf());

  gameScreen->LoadUxLevel(LevelNumbered(60));
  EXPECT_TRUE(rateAppDialog->ActiveSelf());
  // Taking the events here also empties the record, so the last check of this test covers only the
  // two loads that follow.
  EXPECT_THAT(TakeEvents(), ::testing::Contains("rate_app_dialog"));
  EXPECT_EQ(Saved().RatingLastAskedLevel, 60);
  navigation->HideRateAppDialog();
  // Lets the dialog finish closing; otherwise the next check could see the old one still active.
  Run(0.5f);

  gameScreen->LoadUxLevel(LevelNumbered(60));
  EXPECT_FALSE(rateAppDialog->ActiveSelf());

  // Level 120 lies past the last level asked about, so here the rating has to hold the prompt
  // back, not the memory of level 60.
  Settings().RatedApp = true;
  gameScreen->LoadUxLevel(LevelNumbered(120));
  EXPECT_FALSE(rateAppDialog->ActiveSelf());
  EXPECT_THAT(TakeEvents(), ::testing::Not(::testing::Contains("rate_app_dialog")));
}

TEST_F(GameScreenTest, NotificationPermissionIsAskedFromGlobalLevelSixOnce) {
  // With notifications off, level 5 neither asks nor schedules anything, which gives a clean start
  // for level 6.
  Settings().Notifications = false;
  gameScreen->LoadUxLevel(LevelNumbered(5));
  EXPECT_FALSE(Settings().RequestedNotifications);
  EXPECT_THAT(notifications.Scheduled(), IsEmpty());
  TakeEvents();

  gameScreen->LoadUxLevel(LevelNumbered(6));
  EXPECT_THAT(TakeEvents(), ElementsAre("level_played", "Notification_True"));
  EXPECT_TRUE(Saved().RequestedNotifications);
  EXPECT_TRUE(Saved().Notifications);
  // The answer is in before the same display schedules its reminders.
  EXPECT_EQ(notifications.Scheduled().size(), 2u);

  gameScreen->LoadUxLevel(LevelNumbered(7));
  EXPECT_THAT(TakeEvents(), ElementsAre("level_played"));
}

TEST_F(GameScreenTest, GoingHomeAndPlayingAgainResumesTheSameLevel) {
  Submit("cat");
  // auto makes a copy of the shared pointer, so the comparison below shows that the same level
  // object came back and not a fresh one with equal content.
  const auto level = Level();
  navigation->BackButtonPressed();
  Run(1.0f);
  EXPECT_FALSE(gameScreen->Object().ActiveSelf());
  EXPECT_FALSE(gameScreen->IsScreenActive());

  navigation->PlayButtonPressed();
  Run(0.5f);
  EXPECT_EQ(Level(), level);
  EXPECT_TRUE(Level()->IsWordFound("CAT"));
  auto* tiles = gameScreen->TileAreaComponent.Get();
  ASSERT_NE(tiles->GetTile(0, 0), nullptr);
  // Tiles are addressed by row and column: (0, 0) is the C of the found CAT, and (2, 1) is the T
  // at the foot of ACT, still to be found.
  EXPECT_EQ(tiles->GetTile(0, 0)->GetLetterState(), LetterState::Revealed);
  EXPECT_TRUE(tiles->GetTile(2, 1)->IsHidden());
}

}  // namespace
}  // namespace FlowTesting
