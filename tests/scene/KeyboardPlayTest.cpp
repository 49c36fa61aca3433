/*
 * Plays levels by key presses handed to a KeyboardPlay on the running game, and reads the outcome
 * from the state dump. Letters build up a selection on the wheel, which Enter submits and
 * Backspace or Escape takes back; while a dialog is open, Enter and Escape act on the dialog
 * instead. The handler's answer tells whether it used the key, and the tests check that as well as
 * the effect. Longer waits let reveals and dialogs finish before the dump is read.
 */
#include <string>
#include <vector>

#include "scene/KeyboardPlay.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Game::KeyboardPlay;
using Quorlane::Game::PlayKey;
using Kind = Quorlane::Game::PlayKey::Kind;

class KeyboardPlayTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Start();
    Play();
    // Built on the running game, so it has to come after Start.
    keyboard = std::make_unique<KeyboardPlay>(*game);
  }

  void TearDown() override {
    // The handler goes before the game it was built on.
    keyboard.reset();
    SceneTest::TearDown();
  }

  // Each key is delivered in the frame after it, as the window loop does.
  bool Key(Kind kind, char32_t letter = 0) {
    const bool used = keyboard->Handle(PlayKey{kind, letter});
    player->Frames(1);
    return used;
  }

  // Expects each letter to be taken, so it suits only letters still free on the wheel; refusals
  // are tested through Key itself.
  void Type(const std::string& letters) {
    for (char c : letters)
      EXPECT_TRUE(Key(Kind::Letter, c)) << c;
  }

  std::unique_ptr<KeyboardPlay> keyboard;
};

TEST_F(KeyboardPlayTest, TypedLettersSelectWheelLettersAndEnterSubmitsTheWord) {
  Type("sTa");
  EXPECT_EQ(Dump()["selection"], "STA");
  Type("r");
  EXPECT_TRUE(Key(Kind::Enter));
  player->Wait(1.5f);
  const Json after = Dump();
  EXPECT_EQ(after["wordsFound"], Json::array({"STAR"}));
  EXPECT_EQ(after["selection"], "");
  EXPECT_EQ(keyboard->PickedCount(), 0u);
}

TEST_F(KeyboardPlayTest, BackspaceUndoesTheLastLetterAsDraggingBackDoes) {
  Type("sta");
  EXPECT_TRUE(Key(Kind::Backspace));
  EXPECT_EQ(Dump()["selection"], "ST");
  // The undone A must be free again, or Type would fail on it: ST plus A and R gives STAR.
  Type("ar");
  Key(Kind::Enter);
  player->Wait(1.5f);
  EXPECT_EQ(Dump()["wordsFound"], Json::array({"STAR"}));
}

TEST_F(KeyboardPlayTest, BackspaceOnTheOnlyLetterEndsTheWordWithNothingFound) {
  Type("s");
  EXPECT_TRUE(Key(Kind::Backspace));
  player->Wait(1.0f);
  const Json after = Dump();
  EXPECT_EQ(after["selection"], "");
  EXPECT_EQ(after["wordsFound"], Json::array());
  // With no letter picked any more, both keys are reported as unused.
  EXPECT_FALSE(Key(Kind::Backspace));
  EXPECT_FALSE(Key(Kind::Enter));
}

TEST_F(KeyboardPlayTest, ALetterWithNoFreeWheelLetterIsIgnored) {
  Type("s");
  EXPECT_FALSE(Key(Kind::Letter, 's'));  // the only S is taken
  EXPECT_FALSE(Key(Kind::Letter, 'q'));  // no Q at all
  EXPECT_EQ(Dump()["selection"], "S");
  EXPECT_EQ(keyboard->PickedCount(), 1u);
}

TEST_F(KeyboardPlayTest, SpaceShufflesTheWheel) {
  const std::string before = Dump()["wheel"];
  EXPECT_TRUE(Key(Kind::Space));
  player->Wait(1.0f);
  const std::string after = Dump()["wheel"];
  EXPECT_NE(after, before);
  // The same letters must remain; the check above would also pass with one lost.
  EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin()));
}

TEST_F(KeyboardPlayTest, EscapeClosesTheTopDialogThenGoesBackHome) {
  player->Press("SettingsButton");
  player->Wait(1.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"SettingsDialog"}));
  // The dialog covers the wheel: letters and shuffling wait until it is closed.
  EXPECT_FALSE(Key(Kind::Letter, 's'));
  EXPECT_FALSE(Key(Kind::Space));

  EXPECT_TRUE(Key(Kind::Escape));
  player->Wait(1.0f);
  Json now = Dump();
  EXPECT_EQ(now["dialogs"], Json::array());
  EXPECT_EQ(now["screen"], "game");

  // With no dialog open and no word typed, the same key now leaves the screen.
  EXPECT_TRUE(Key(Kind::Escape));
  player->Wait(1.5f);
  EXPECT_EQ(Dump()["screen"], "home");
  EXPECT_FALSE(Key(Kind::Letter, 's'));
}

TEST_F(KeyboardPlayTest, EscapeDropsATypedWordWithoutLeavingTheScreen) {
  Type("star");
  EXPECT_TRUE(Key(Kind::Escape));
  player->Wait(1.0f);
  const Json after = Dump();
  EXPECT_EQ(after["screen"], "game");
  EXPECT_EQ(after["selection"], "");
  // STAR is a level word, so an empty list shows it was dropped, not submitted.
  EXPECT_EQ(after["wordsFound"], Json::array());
  EXPECT_EQ(keyboard->PickedCount(), 0u);
}

// --- Enter on a dialog ----------------------------------------------------------------

TEST_F(KeyboardPlayTest, EnterOnTheLevelCompleteDialogGoesOnToTheNextLevel) {
  SolveTheLevel();
  ASSERT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  // Read while the dialog is up, when the solved level is still the current one: 0 here, then 1
  // after Enter.
  const int level = Dump()["level"];
  EXPECT_TRUE(Key(Kind::Enter));
  player->Wait(4.0f);
  const Json after = Dump();
  EXPECT_EQ(after["dialogs"], Json::array());
  EXPECT_EQ(after["level"], level + 1);
}

TEST_F(KeyboardPlayTest, EnterClosesADialogWhoseOnlyAnswerIsClose) {
  player->Press("SettingsButton");
  player->Wait(1.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"SettingsDialog"}));
  EXPECT_TRUE(Key(Kind::Enter));
  player->Wait(1.0f);
  const Json after = Dump();
  EXPECT_EQ(after["dialogs"], Json::array());
  EXPECT_EQ(after["screen"], "game");
}

TEST_F(KeyboardPlayTest, EnterOnTheDailyGiftOpensAGiftAndPaysIt) {
  // The handler goes first, since Stop ends the game it was built on; the game started for the
  // next day gets a new one.
  keyboard.reset();
  Stop();
  today = kToday.AddDays(1);
  Start();
  keyboard = std::make_unique<KeyboardPlay>(*game);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"WelcomeBackDialog"}));
  const int coins = Dump()["coins"];
  EXPECT_TRUE(Key(Kind::Enter));
  player->Wait(5.0f);
  const Json after = Dump();
  EXPECT_EQ(after["dialogs"], Json::array());
  // Asks only that the coins rise, so the test does not depend on the gift's size.
  EXPECT_GT(after["coins"].get<int>(), coins);
}

}  // namespace
