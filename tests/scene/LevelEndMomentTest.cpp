// The moment between a level's last word and its dialog: the word's reveal ends, a wave runs
// across the solved grid, and only then does the level-complete dialog open; the save holds
// the next level all the while. Followed frame by frame.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/ImageElement.h"
#include "engine/ui/TextElement.h"
#include "model/LetterState.h"
#include "playfield/LevelCompleteDialog.h"
#include "playfield/TileAreaComponent.h"
#include "tests/scene/SceneFixture.h"
#include "util/Log.h"

namespace {

constexpr int kNever = std::numeric_limits<int>::max();

class LevelEndMoment : public SceneTest {
 protected:
  // The fixture's first level with every word but RAT found; `extraWords` found too.
  void OneWordFromTheEnd(const std::vector<std::string>& extraWords = {}) {
    Start();
    Play();
    for (const std::string& word : extraWords)
      Spell(word);
    for (const char* word : {"STAR", "RATS", "ARTS", "TAR"})
      Spell(word);
  }

  bool DialogShown() const { return game->LevelCompleteDialog->Object().ActiveInHierarchy(); }

  // Each tile's scale above rest.
  std::vector<bool> Swollen() const {
    std::vector<bool> swollen;
    const auto& tiles = *game->TileArea;
    for (int row = 0; row < tiles.Rows(); ++row) {
      for (int column = 0; column < tiles.Columns(); ++column) {
        if (const auto* tile = tiles.GetTile(row, column))
          swollen.push_back(tile->Object().LocalScale().x > 1.001f);
      }
    }
    return swollen;
  }

  std::string Text(const char* path) {
    return player->FindActive(path)->GetComponent<Quorlane::Engine::TextElement>()->Text();
  }
};

TEST_F(LevelEndMoment, TheDialogWaitsForTheRevealAndTheWaveWhileTheSaveHoldsTheNextLevel) {
  OneWordFromTheEnd();
  Quorlane::Libraries::LogCapture log;
  player->Spell("RAT");
  int revealed = kNever;
  int saved = kNever;
  int dialog = kNever;
  int lastSwollen = -1;
  std::vector<int> firstSwollen;
  for (int frame = 0; frame < 300 && dialog == kNever; ++frame) {
    player->Frames(1);
    if (revealed == kNever && log.Contains("Finished reveal word"))
      revealed = frame;
    if (saved == kNever && Saved().LevelNumber == 1)
      saved = frame;
    if (DialogShown())
      dialog = frame;
    const std::vector<bool> swollen = Swollen();
    firstSwollen.resize(swollen.size(), kNever);
    for (std::size_t i = 0; i < swollen.size(); ++i) {
      if (!swollen[i])
        continue;
      firstSwollen[i] = std::min(firstSwollen[i], frame);
      lastSwollen = frame;
    }
  }
  ASSERT_NE(dialog, kNever) << "the dialog never opened";
  ASSERT_FALSE(firstSwollen.empty());
  EXPECT_EQ(std::count(firstSwollen.begin(), firstSwollen.end(), kNever), 0)
      << "a tile was left out of the wave";
  const int waveStart = *std::min_element(firstSwollen.begin(), firstSwollen.end());
  EXPECT_GE(waveStart, revealed) << "the wave ran over the last word's reveal";
  // A wave, not a flash: the top-left tile goes first, the last tile of the last word later.
  EXPECT_LT(firstSwollen.front(), firstSwollen.back());
  EXPECT_GT(dialog, lastSwollen) << "the dialog opened over the wave";
  EXPECT_LT(saved, lastSwollen) << "the level was not finished on disk while the grid waved";
  const auto state = Saved();
  EXPECT_EQ(state.LevelNumber, 1);
  EXPECT_EQ(state.UxLevel, nullptr);
}

TEST_F(LevelEndMoment, BackDuringTheWaveKeepsTheDialogForTheSolvedLevelHoweverSoonPlayComes) {
  OneWordFromTheEnd();
  player->Spell("RAT");
  for (int frame = 0; frame < 120 && Swollen().front() == false; ++frame)
    player->Frames(1);
  ASSERT_TRUE(Swollen().front()) << "the wave never began";
  player->Press("BackButton");
  player->Wait(0.3f);
  player->Press("PlayButton");
  player->Wait(1.0f);
  Json dump = Dump();
  EXPECT_EQ(dump["screen"], "game");
  EXPECT_EQ(dump["level"], 0) << "the solved level comes back with its dialog";
  EXPECT_EQ(dump["dialogs"], Json::array({"LevelCompleteDialog"}));

  player->Press("NextLevelButton");
  player->Wait(1.5f);
  dump = Dump();
  EXPECT_EQ(dump["level"], 1);
  EXPECT_EQ(dump["dialogs"], Json::array());
  EXPECT_EQ(State().LevelNumber, 1);
}

// A hint may end the level while a word's tiles are still taking their colour: the wave goes
// over them, and must leave every tile in the set's colour and the word's reveal finished.
TEST_F(LevelEndMoment, AWaveOverAWordStillRevealingLeavesEveryTileInTheSetsColour) {
  Start();
  Play();
  for (const char* word : {"RATS", "ARTS", "TAR"})
    Spell(word);
  // RAT, the bottom row, with its last cell alone still hidden.
  auto& tiles = *game->TileArea;
  const auto level = game->GameScreen->CurrentLevel();
  for (int column = 0; column < 2; ++column) {
    (*level->Letters)(8, column)->LetterState = Quorlane::Model::UX::LetterState::Revealed;
    tiles.GetTile(8, column)->SetState(Quorlane::Model::UX::LetterState::Revealed);
  }
  Quorlane::Libraries::LogCapture log;
  player->Spell("STAR");
  player->Press("HintsButton");  // the last hidden cell: the level ends as STAR reveals
  player->Wait(2.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  EXPECT_TRUE(log.Contains("Finished reveal word")) << "the reveal of STAR never ended";
  const Quorlane::Libraries::Color set{0.2f, 0.4f, 0.8f, 1.0f};  // the fixture's #3366CC
  for (int row = 0; row < tiles.Rows(); ++row) {
    for (int column = 0; column < tiles.Columns(); ++column) {
      const auto* tile = tiles.GetTile(row, column);
      if (!tile)
        continue;
      const auto face = tile->Background->GetColor();
      EXPECT_NEAR(face.r, set.r, 0.01f) << row << ", " << column;
      EXPECT_NEAR(face.g, set.g, 0.01f) << row << ", " << column;
      EXPECT_NEAR(face.b, set.b, 0.01f) << row << ", " << column;
    }
  }
}

TEST_F(LevelEndMoment, TheDialogCountsTheExtraWordsCoinsTheCounterAlreadyHolds) {
  OneWordFromTheEnd({"TSAR", "SAT"});
  const int before = State().CoinsAvailable;
  player->Spell("RAT");
  for (int frame = 0; frame < 300 && !DialogShown(); ++frame)
    player->Frames(1);
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(State().CoinsAvailable, before + 2);
  player->Wait(1.5f);
  EXPECT_EQ(Text("LevelCompleteDialog/ExtraWordsContent/Text"), "+2 coins for extra words");
  EXPECT_EQ(State().CoinsAvailable, before + 2) << "counted, not paid again";
  EXPECT_EQ(Text("LevelCompleteDialog/Title"), "Level complete");
  EXPECT_EQ(player->FindActive("SetCompleteContent"), nullptr);
}

TEST_F(LevelEndMoment, AFinishedSetHasItsHeadlineAndPaysItsBonusOnItsOwnLine) {
  Start();
  State().LevelNumber = 1;
  Play();
  Spell("DOG");
  Spell("GOD", 2.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
  EXPECT_EQ(Text("LevelCompleteDialog/Title"), "Set complete!");
  EXPECT_NE(player->FindActive("LevelCompleteDialog/SetCompleteContent"), nullptr);
  EXPECT_EQ(Text("LevelCompleteDialog/SetNameText"), "Stars");
  EXPECT_EQ(player->FindActive("ExtraWordsContent"), nullptr) << "no extra words, no line";
  EXPECT_EQ(Text("CoinsContent/Amount"), "+50");
}

}  // namespace
