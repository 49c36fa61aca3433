// Back pressed in the second after a level's last word: the reveal, the extra-word coins and
// the level-complete dialog are all under way, and the player leaves in the middle of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/UXLevel.h"
#include "tests/scene/SceneFixture.h"

namespace {

// The first frames of a level's end: the reveal of the last word, the extra-word coins and
// the dialog's slide-in all happen within them.
constexpr int kEndFrames = 72;

class LevelEndBack : public SceneTest {
 protected:
  // The fixture's first level with both extra words and every word but RAT found.
  void OneWordFromTheEnd() {
    Stop();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Start();
    Play();
    for (const char* word : {"SAT", "TSAR", "STAR", "RATS", "ARTS", "TAR"})
      Spell(word);
    coinsBefore = State().CoinsAvailable;
  }

  // RAT, then `frames` frames, then Back.
  void LastWordThenBack(int frames) {
    player->Spell("RAT");
    player->Frames(frames);
    player->Press("BackButton");
  }

  bool IsOpen(const std::string& dialog) {
    const Json dump = Dump();
    for (const auto& name : dump["dialogs"]) {
      if (name == dialog)
        return true;
    }
    return false;
  }

  // Next pressed once the dialog is up, and the next level on screen.
  void OnToTheNextLevel() {
    for (int i = 0; i < 180 && !IsOpen("LevelCompleteDialog"); ++i)
      player->Frames(1);
    ASSERT_TRUE(IsOpen("LevelCompleteDialog"));
    player->Wait(0.5f);
    player->Press("NextLevelButton");
    player->Wait(2.0f);
  }

  int coinsBefore = 0;
};

TEST_F(LevelEndBack, TheLastWordIsOnDiskWhenThePlayerLeavesAtAnyFrameOfTheEnd) {
  for (int frames = 0; frames < kEndFrames; ++frames) {
    SCOPED_TRACE("Back " + std::to_string(frames) + " frames after the last word");
    OneWordFromTheEnd();
    LastWordThenBack(frames);
    player->Wait(1.0f);
    Restart();
    const auto saved = Saved();
    const bool ended = saved.LevelNumber == 1 && saved.UxLevel == nullptr;
    const bool kept = saved.LevelNumber == 0 && saved.UxLevel && saved.UxLevel->IsGameOver();
    EXPECT_TRUE(ended || kept) << "level number " << saved.LevelNumber << ", level in progress "
                               << (saved.UxLevel ? "unsolved" : "none");
  }
}

TEST_F(LevelEndBack, BackAndPlayAtAnyFrameOfTheEndEndTheLevelOnce) {
  for (int frames = 0; frames < kEndFrames; ++frames) {
    SCOPED_TRACE("Back " + std::to_string(frames) + " frames after the last word");
    OneWordFromTheEnd();
    LastWordThenBack(frames);
    player->Wait(1.0f);
    // From the dialog's first frame on, its overlay takes the presses meant for Back.
    if (Dump()["screen"] != "home")
      break;
    Play();
    OnToTheNextLevel();
    const Json dump = Dump();
    EXPECT_EQ(dump["screen"], "game");
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(State().LevelNumber, 1);
    EXPECT_EQ(Saved().LevelNumber, 1);
    EXPECT_EQ(State().CoinsAvailable, coinsBefore + 2) << "one coin per extra word, once";
  }
}

TEST_F(LevelEndBack, TheLevelCompleteDialogNeverOpensOverTheHomeScreen) {
  for (int frames = 0; frames < kEndFrames; ++frames) {
    SCOPED_TRACE("Back " + std::to_string(frames) + " frames after the last word");
    OneWordFromTheEnd();
    LastWordThenBack(frames);
    for (int i = 0; i < 120; ++i) {
      player->Frames(1);
      const Json dump = Dump();
      if (dump["screen"] != "home")
        continue;
      ASSERT_EQ(dump["dialogs"], Json::array()) << i << " frames after Back";
    }
  }
}

// The save's rule: a level is kept as the level in progress once a word or an extra word
// has been found in it, not for a hinted cell alone.
TEST_F(LevelEndBack, AHintedCellAloneIsNotKeptWhenThePlayerLeaves) {
  Start();
  Play();
  player->Press("HintsButton");
  player->Wait(0.5f);
  player->Press("BackButton");
  player->Wait(1.0f);
  EXPECT_EQ(Saved().UxLevel, nullptr);
  EXPECT_EQ(Saved().CoinsAvailable, 250 - 60) << "the hint is paid for all the same";

  Restart();
  Play();
  const Json dump = Dump();
  for (const auto& row : dump["tiles"])
    EXPECT_EQ(std::string(row).find_first_not_of("#."), std::string::npos) << row;
}

TEST_F(LevelEndBack, TheLevelCommandAfterBackOpensThatLevel) {
  Start();
  Play();
  player->Press("BackButton");
  player->Wait(1.0f);
  player->Execute("level 2");
  Play();
  EXPECT_EQ(Dump()["level"], 2);
}

}  // namespace
