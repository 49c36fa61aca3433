/*
 * Drives the navigation manager through a fixture scene and checks what the player would see and
 * hear. A test calls a show, hide or button method, steps the scene for a set time, then reads
 * activity, alpha, position or the sounds played. Opening or closing a dialog is done within 0.25
 * s, so checks fall halfway and just after the end. The daily gift tests look at the state right
 * after Activate, since the gift is decided at start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/flow/FlowFixture.h"

namespace FlowTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class NavigationManagerTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Activate();
    // Drops the sounds of the start, so that a test meets only those it causes.
    TakeSounds();
  }

  static float Alpha(Engine::UiObject& object) { return UiObjectExtensions::GetAlpha(object); }
  static float Y(Engine::UiObject& object) {
    return UiObjectExtensions::GetAnchoredPosition(object).y;
  }
};

TEST_F(NavigationManagerTest, ADialogSlidesAndFadesInOverTheOverlay) {
  navigation->ShowWelcomeBackDialog();
  EXPECT_THAT(TakeSounds(), ElementsAre("SlideIn"));
  EXPECT_TRUE(welcomeBackDialog->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*overlay), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(*welcomeBackDialog), 0.0f);
  EXPECT_FLOAT_EQ(Y(*welcomeBackDialog), -60.0f);

  // Halfway through the 0.2 s slide: the overlay's alpha is half of 0.3 and the height half of
  // -60.
  Run(0.1f);
  EXPECT_THAT(Alpha(*overlay), FloatNear(0.15f, 0.02f));
  EXPECT_THAT(Y(*welcomeBackDialog), FloatNear(-30.0f, 4.0f));

  Run(0.15f);
  EXPECT_FLOAT_EQ(Alpha(*overlay), 0.3f);
  EXPECT_FLOAT_EQ(Alpha(*welcomeBackDialog), 1.0f);
  EXPECT_FLOAT_EQ(Y(*welcomeBackDialog), 0.0f);
}

TEST_F(NavigationManagerTest, ClosingADialogDeactivatesItAndTheOverlayWhenTheFadeEnds) {
  navigation->ShowWelcomeBackDialog();
  Run(0.3f);
  TakeSounds();
  navigation->HideWelcomeBackDialog();
  EXPECT_THAT(TakeSounds(), ElementsAre("SlideOut"));
  // Both objects must stay active while the fade runs, or it would be cut off unseen.
  Run(0.1f);
  EXPECT_TRUE(welcomeBackDialog->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf());
  Run(0.15f);
  EXPECT_FALSE(welcomeBackDialog->ActiveSelf());
  EXPECT_FALSE(overlay->ActiveSelf());
  // The closed dialog rests where the next opening starts from.
  EXPECT_FLOAT_EQ(Y(*welcomeBackDialog), -60.0f);
  EXPECT_FLOAT_EQ(Alpha(*welcomeBackDialog), 0.0f);
}

TEST_F(NavigationManagerTest, ADialogReopenedWhileClosingStaysOpen) {
  navigation->ShowWelcomeBackDialog();
  Run(0.3f);
  navigation->HideWelcomeBackDialog();
  Run(0.1f);
  navigation->ShowWelcomeBackDialog();
  // Runs well past the moment the broken-off close would have ended, to show that it no longer
  // deactivates anything.
  Run(0.5f);
  EXPECT_TRUE(welcomeBackDialog->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(Y(*welcomeBackDialog), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(*welcomeBackDialog), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(*overlay), 0.3f);
}

TEST_F(NavigationManagerTest, ClosingOneDialogAndOpeningAnotherInOneFrameKeepsTheOverlay) {
  navigation->ShowRateAppDialog();
  Run(0.3f);
  navigation->HideRateAppDialog();
  // No frame passes between the two calls, so the hiding of the shared overlay must give way to
  // the new show.
  navigation->ShowWelcomeBackDialog();
  Run(0.5f);
  EXPECT_FALSE(rateAppDialog->ActiveSelf());
  EXPECT_TRUE(welcomeBackDialog->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*overlay), 0.3f);
}

TEST_F(NavigationManagerTest, TheLevelCompleteDialogIsInitialisedWithTheSolvedLevel) {
  auto level = std::make_shared<Model::UX::UXLevel>(*levels->Levels[1]);
  navigation->ShowLevelCompleteDialog(level);
  EXPECT_TRUE(levelComplete->Object().ActiveSelf());
  EXPECT_EQ(levelComplete->LevelNumberText->Text(), "Level 3");
  EXPECT_EQ(levelComplete->ProgressText->Text(), "2 / 2");
  navigation->HideLevelCompleteDialog();
  Run(0.3f);
  EXPECT_FALSE(levelComplete->Object().ActiveSelf());
}

TEST_F(NavigationManagerTest, PlayHidesTheHomeScreenAndBackBringsItBackAfterTheHide) {
  navigation->PlayButtonPressed();
  EXPECT_FALSE(homeScreen->PlayButton->ActiveSelf());
  EXPECT_FALSE(homeScreen->Logo->ActiveSelf());
  EXPECT_TRUE(gameScreen->Object().ActiveSelf());
  Run(0.5f);

  navigation->BackButtonPressed();
  scene.Step(kFrame);
  EXPECT_FALSE(homeScreen->PlayButton->ActiveSelf());
  EXPECT_TRUE(gameScreen->Object().ActiveSelf());
  // The limit of 120 frames ends the loop even if the button does not return; the check after it
  // then fails.
  for (int i = 0; i < 120 && !homeScreen->PlayButton->ActiveSelf(); ++i) {
    // The play button never shows while the game screen is still up.
    EXPECT_TRUE(gameScreen->Object().ActiveSelf());
    scene.Step(kFrame);
  }
  EXPECT_TRUE(homeScreen->PlayButton->ActiveSelf());
  EXPECT_TRUE(homeScreen->Logo->ActiveSelf());
  EXPECT_FALSE(gameScreen->Object().ActiveSelf());
}

// The daily gift is offered once, before the first frame, when a later day has come.
class DailyGift : public FlowFixture {};

TEST_F(DailyGift, ALaterDayOpensTheGiftDialogAtStart) {
  // Yesterday's date makes a gift due; it must be set before Activate, which opens the dialog.
  Settings().LastRewardedDate = kNow.DateOnly().AddDays(-1);
  Activate();
  EXPECT_TRUE(welcomeBackDialog->ActiveSelf());
}

TEST_F(DailyGift, AFirstStartOpensNoGiftDialog) {
  Activate();
  EXPECT_FALSE(welcomeBackDialog->ActiveSelf());
  EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace FlowTesting
