// Coins and a level number near 2^31 in a save wrapped negative within one level's end (the
// sanitizers aborted at the coin and level arithmetic), and the negative values were saved.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flow/GameScreen.h"
#include "model/UXLevel.h"
#include "persistence/StorageUtility.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Libraries::Utility::StorageUtility;

class SavedNumbersInPlay : public SceneTest {
 protected:
  void StartFrom(const std::string& json) {
    std::ofstream(folder / "GameState.data", std::ios::binary)
        << StorageUtility::EncodeObjectStream(json);
    Start();
    Play();
  }
};

// The fixture's catalogue has three levels: the saved numbers land on its second, DOG, which
// ends the first level set and pays its bonus; bounded, on its first.
TEST_F(SavedNumbersInPlay, ASaveNearTwoToTheThirtyOneNeverWrapsNegativeThroughALevelsEnd) {
  StartFrom(R"({"LevelNumber":2147483647,"CoinsAvailable":2147483647})");
  SolveAndGoOn();
  SolveAndGoOn();

  EXPECT_GE(State().CoinsAvailable, 0);
  EXPECT_GE(State().LevelNumber, 0);
  EXPECT_EQ(State().CoinsAvailable, 999'999'999) << "the balance stays at its ceiling";
  EXPECT_EQ(State().LevelNumber, 999'999'999) << "the level number stays at its ceiling";
  EXPECT_EQ(Saved().CoinsAvailable, State().CoinsAvailable);
  EXPECT_EQ(Saved().LevelNumber, State().LevelNumber);
}

// Within the bounds, a save plays on as it always did, up to the ceiling and no further.
TEST_F(SavedNumbersInPlay, CoinsAndTheLevelNumberGrowUpToTheirCeilingAndStayThere) {
  // Level 999,999,998 is the catalogue's third, CAT, alone in its level set.
  StartFrom(R"({"LevelNumber":999999998,"CoinsAvailable":999999980})");
  ASSERT_EQ(game->GameScreen->CurrentLevel()->GlobalLevelNumber, 2);
  SolveAndGoOn();
  EXPECT_EQ(State().LevelNumber, 999'999'999);
  EXPECT_EQ(State().CoinsAvailable, 999'999'999) << "the bonus of 50 stops at the ceiling";

  SolveAndGoOn();
  EXPECT_EQ(State().LevelNumber, 999'999'999);
  EXPECT_EQ(Saved().LevelNumber, 999'999'999);
  EXPECT_EQ(Saved().CoinsAvailable, 999'999'999);
}

}  // namespace
