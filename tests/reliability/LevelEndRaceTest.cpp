// Found by the soak player: a player quicker than the reveals. Each word's reveal checks for
// the level's end as it finishes, so two reveals still running when the last word is found
// both saw the level solved.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "flow/GameScreen.h"
#include "model/UXLevel.h"
#include "persistence/StorageUtility.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/TileComponent.h"
#include "tests/scene/SceneFixture.h"
#include "util/Log.h"

namespace {

class LevelEndRace : public SceneTest {
 protected:
  // The fixture's second level, DOG and GOD, on screen.
  void StartOnTheTwoWordLevel() {
    Start();
    State().LevelNumber = 1;
    game->State().SaveSettings();
    Restart();
    Play();
  }
};

TEST_F(LevelEndRace, TwoWordsSpelledBeforeEitherRevealEndsEndTheLevelOnce) {
  StartOnTheTwoWordLevel();
  const int coins = State().CoinsAvailable;
  player->Spell("DOG");
  player->Spell("GOD");
  player->Wait(4.0f);

  EXPECT_EQ(State().LevelNumber, 2) << "one level solved, one step on";
  EXPECT_EQ(Saved().LevelNumber, 2);
  EXPECT_EQ(Saved().UxLevel, nullptr) << "the solved level is not kept as the level in progress";
  EXPECT_EQ(State().CoinsAvailable, coins);
  const Json dump = Dump();
  EXPECT_EQ(dump["dialogs"], Json::array({"LevelCompleteDialog"}));
  int wins = 0;
  for (const auto& sound : dump["sounds"])
    wins += sound == "GameWin" ? 1 : 0;
  EXPECT_EQ(wins, 1);

  player->Press("NextLevelButton");
  player->Wait(3.0f);
  EXPECT_EQ(game->GameScreen->CurrentLevel()->GlobalLevelNumber, 2);
}

TEST_F(LevelEndRace, ARestartAfterTheRaceGoesOnWithTheNextLevel) {
  StartOnTheTwoWordLevel();
  player->Spell("DOG");
  player->Spell("GOD");
  player->Wait(4.0f);
  Restart();
  Play();
  EXPECT_EQ(game->GameScreen->CurrentLevel()->GlobalLevelNumber, 2);
  EXPECT_TRUE(game->GameScreen->CurrentLevel()->WordsFound.Empty());
}

// Back pressed while the last word's tiles still flew: the reveal never finished, so nothing
// ended the level, and with every word found there was nothing left to spell.
TEST_F(LevelEndRace, ALastWordCutShortByBackEndsTheLevelWhenItIsPlayedAgain) {
  StartOnTheTwoWordLevel();
  Spell("DOG");
  player->Spell("GOD");
  player->Press("BackButton");
  player->Wait(1.0f);
  Play();
  player->Wait(3.0f);
  EXPECT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  EXPECT_EQ(State().LevelNumber, 2);
}

// Back pressed while a word's coins still flew from its tiles: the tiles and their coins were
// destroyed, the flights never landed, and neither the coins nor the found word were kept.
TEST_F(LevelEndRace, CoinsAndTheWordCutShortByBackAreKept) {
  StartOnTheTwoWordLevel();
  auto& area = *game->TileArea;
  for (int r = 0; r < area.Rows(); ++r) {
    for (int c = 0; c < area.Columns(); ++c) {
      if (auto* tile = area.GetTile(r, c))
        tile->SetSpecial(true);
    }
  }
  const int coins = State().CoinsAvailable;
  player->Spell("DOG");
  player->Press("BackButton");
  player->Wait(2.0f);

  EXPECT_EQ(State().CoinsAvailable, coins + 3) << "one coin per special tile of DOG";
  EXPECT_EQ(Saved().CoinsAvailable, coins + 3);
  ASSERT_NE(Saved().UxLevel, nullptr);
  EXPECT_TRUE(Saved().UxLevel->IsWordFound("DOG"));

  Play();
  player->Wait(2.0f);
  EXPECT_EQ(State().CoinsAvailable, coins + 3) << "paid once, not again when the level returns";
}

// The disk fills up during play. Saves made inside a frame are written once at its end,
// where a failure is logged: before, it escaped from the level's end half-way, after the
// level number had moved on and before the level-complete dialog opened.
TEST_F(LevelEndRace, AFullDiskDuringPlayIsLoggedAndPlayGoesOnToTheNextSave) {
  using Quorlane::Libraries::Utility::StorageUtility;
  StartOnTheTwoWordLevel();
  Quorlane::Libraries::LogCapture log;
  StorageUtility::SetWriteFaultForTesting([](std::string_view) { return ENOSPC; });
  player->Spell("DOG");
  player->Spell("GOD");
  player->Wait(4.0f);
  StorageUtility::SetWriteFaultForTesting({});

  EXPECT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  EXPECT_EQ(State().LevelNumber, 2);
  EXPECT_EQ(Saved().LevelNumber, 1) << "nothing could be written";
  ASSERT_FALSE(log.Errors().empty());
  for (const std::string& error : log.Errors())
    EXPECT_NE(error.find("Could not save the game state"), std::string::npos) << error;

  player->Press("NextLevelButton");
  player->Wait(3.0f);
  EXPECT_EQ(Saved().LevelNumber, 2) << "the next save writes everything";
}

}  // namespace
