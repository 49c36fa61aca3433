#include <gtest/gtest.h>

#include <memory>

#include "tests/flow/FlowFixture.h"

namespace FlowTesting {
namespace {

using Model::UX::UXLevel;

class RatingCadenceTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    EnterTheLevel();
  }

  // Shows the first catalogue entry under another global number; true when the star
  // dialog opened for it (it is closed again for the next level).
  bool AskedAt(int globalLevelNumber) {
    auto level = std::make_shared<UXLevel>(*levels->Levels[0]);
    level->GlobalLevelNumber = globalLevelNumber;
    gameScreen->LoadUxLevel(level);
    const bool asked = rateAppDialog->ActiveSelf();
    if (asked) {
      navigation->HideRateAppDialog();
      Run(0.5f);
    }
    return asked;
  }
};

TEST_F(RatingCadenceTest, ThePromptComesBackEverySixtyLevelsUntilThePlayerRates) {
  struct Step {
    int level;
    bool asked;
  };
  for (const Step& step : {Step{59, false}, Step{60, true}, Step{61, false}, Step{119, false},
                           Step{120, true}, Step{150, false}, Step{180, true}}) {
    EXPECT_EQ(AskedAt(step.level), step.asked) << "level " << step.level;
  }
  EXPECT_EQ(Saved().RatingLastAskedLevel, 180);

  Settings().RatedApp = true;
  EXPECT_FALSE(AskedAt(240));
}

TEST_F(RatingCadenceTest, APromptMissedAtItsLevelIsNotMadeUpLater) {
  // A long game set straight past 60 gets its first prompt at 120, and a level already
  // asked at is not asked again.
  EXPECT_FALSE(AskedAt(90));
  EXPECT_TRUE(AskedAt(120));
  EXPECT_FALSE(AskedAt(120));
  EXPECT_FALSE(AskedAt(60)) << "below the last level asked at";
}

}  // namespace
}  // namespace FlowTesting
