/*
 * Checks the coin balance and what is bought or earned with it: hints, rewards for ads and the
 * free-coins button. Each test starts inside the first level with 250 coins and its records
 * emptied. It then calls the manager directly and compares memory, file, counter text, sounds and
 * events, which have to agree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/flow/FlowFixture.h"

namespace FlowTesting {
namespace {

using Model::UX::LetterState;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class GameManagerTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    EnterTheLevel();
  }

  int HiddenCells() const {
    int hidden = 0;
    const auto& letters = *Level()->Letters;
    for (int row = 0; row < letters.Rows(); ++row) {
      for (int column = 0; column < letters.Columns(); ++column) {
        // A cell without a letter holds a null pointer, so that is tested before the state is
        // read.
        const auto& letter = letters(row, column);
        if (letter && letter->LetterState == LetterState::Hidden)
          ++hidden;
      }
    }
    return hidden;
  }
  std::string CounterText() const { return counter->CoinsText->Text(); }
};

TEST_F(GameManagerTest, CoinsAreCreditedAndDebitedThroughOneRefreshingSavingOperation) {
  coins->IncrementCoins(7);
  EXPECT_EQ(Settings().CoinsAvailable, 257);
  EXPECT_EQ(CounterText(), "257");
  EXPECT_EQ(Saved().CoinsAvailable, 257);
  coins->IncrementCoins(-57);
  EXPECT_EQ(CounterText(), "200");
  EXPECT_EQ(Saved().CoinsAvailable, 200);
}

TEST_F(GameManagerTest, AHintWithSixtyCoinsRevealsACellAndSpendsThemAll) {
  // Adding the difference sets an exact balance: 60 - 250 = -190 leaves 60, the price of one hint.
  coins->IncrementCoins(60 - Settings().CoinsAvailable);
  const int hidden = HiddenCells();
  coins->HintPressed();
  EXPECT_EQ(Settings().CoinsAvailable, 0);
  EXPECT_EQ(CounterText(), "0");
  EXPECT_EQ(Saved().CoinsAvailable, 0);
  EXPECT_THAT(TakeEvents(), ElementsAre("hint_used"));
  EXPECT_EQ(HiddenCells(), hidden - 1);
}

TEST_F(GameManagerTest, AHintWithFiftyNineCoinsOnlyRefusesWithSoundAndShake) {
  coins->IncrementCoins(59 - Settings().CoinsAvailable);
  const int hidden = HiddenCells();
  const float homeX = UiObjectExtensions::GetAnchoredPosition(counter->Object()).x;
  coins->HintPressed();
  // The largest distance over half a second is kept, because a shake passes through its resting
  // place and a single reading could miss it.
  float furthest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    scene.Step(kFrame);
    const float x = UiObjectExtensions::GetAnchoredPosition(counter->Object()).x;
    furthest = std::max(furthest, std::abs(x - homeX));
  }
  EXPECT_THAT(TakeSounds(), ElementsAre("WordInvalid"));
  EXPECT_GT(furthest, 1.0f);
  EXPECT_EQ(Settings().CoinsAvailable, 59);
  EXPECT_EQ(Saved().CoinsAvailable, 59);
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_EQ(HiddenCells(), hidden);
}

TEST_F(GameManagerTest, AHintWithNothingLeftToRevealCostsNothing) {
  Submit("cat");
  Submit("act");
  Run(1.0f);
  // Drops the events of the finished level, so that only the hint could add one.
  TakeEvents();
  const int before = Settings().CoinsAvailable;
  coins->HintPressed();
  EXPECT_EQ(Settings().CoinsAvailable, before);
  EXPECT_THAT(TakeEvents(), Not(Contains("hint_used")));
}

TEST_F(GameManagerTest, AHintThatFinishesTheLastWordEndsTheLevel) {
  Submit("cat");
  TakeSounds();
  // CAT and ACT share the A, so two cells are still hidden after CAT. This hint leaves one and the
  // dialog stays closed; the next one ends the level, with 250 - 2 * 60 = 130 coins left.
  coins->HintPressed();
  Run(1.0f);
  EXPECT_FALSE(levelComplete->Object().ActiveSelf());
  coins->HintPressed();
  Run(1.5f);
  EXPECT_EQ(HiddenCells(), 0);
  EXPECT_THAT(TakeSounds(), Contains("GameWin"));
  EXPECT_TRUE(levelComplete->Object().ActiveSelf());
  EXPECT_EQ(Saved().LevelNumber, 1);
  EXPECT_EQ(Saved().UxLevel, nullptr);
  EXPECT_EQ(Saved().CoinsAvailable, 250 - 2 * 60);
}

TEST_F(GameManagerTest, TheAdActionsPayTwentyFiveCoinsAndOfferTheFreeCoinsButton) {
  // The action has to be set before it can be called, hence a fatal check.
  ASSERT_TRUE(ads->RewardUserAction);
  ads->RewardUserAction(Engine::Reward{});
  EXPECT_EQ(Settings().CoinsAvailable, 275);
  EXPECT_EQ(CounterText(), "275");
  EXPECT_EQ(Saved().CoinsAvailable, 275);

  ASSERT_TRUE(ads->VideoAdAvailableAction);
  ads->VideoAdAvailableAction();
  EXPECT_TRUE(buttons->FreeCoinsButton->ActiveSelf());
}

TEST_F(GameManagerTest, FreeCoinsPressedLogsAndSlidesTheButtonOut) {
  ads->VideoAdAvailableAction();
  // Gives the button time to slide in before it is pressed and sent out again.
  Run(0.5f);
  coins->FreeCoinsPressed();
  EXPECT_THAT(TakeEvents(), ElementsAre("free_coins_pressed"));
  Run(0.5f);
  EXPECT_FALSE(buttons->FreeCoinsButton->ActiveSelf());
}

}  // namespace
}  // namespace FlowTesting
