/*
 * Taps stars in the rating dialog and checks the star images, the analytics events, the stored
 * rating and which dialog is open afterwards. A tap on star index i fills stars 0 to i and sends
 * the rating i + 1. TakeEvents returns what arrived since its last call, so the place of those
 * calls decides which events an expectation sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dialogs/RatingFixture.h"

namespace Quorlane::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RateAppDialogTest : public RatingFixture {};

struct StarCase {
  int index;
  std::vector<bool> fills;
  bool opensStorePrompt;
};

class TappedStar : public RateAppDialogTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(TappedStar, FillsUpToItSendsTheRatingAndClosesTheDialog) {
  const StarCase& c = GetParam();
  OpenStarDialog();
  // Taking the opening event here also keeps it out of the list read after the tap.
  EXPECT_THAT(TakeEvents(), ElementsAre("rate_app_dialog"));

  Tap(StarAt(c.index));
  EXPECT_THAT(Fills(), ElementsAreArray(c.fills));
  EXPECT_THAT(TakeEvents(), ElementsAre("rating_" + std::to_string(c.index + 1)));
  EXPECT_EQ(rateApp->Rating(), c.index + 1);
  // In the frame of the tap: the store prompt is open already, or nothing is.
  EXPECT_EQ(storeObject->ActiveSelf(), c.opensStorePrompt);

  Run(0.3f);
  EXPECT_FALSE(rateAppObject->ActiveSelf());
  EXPECT_EQ(storeObject->ActiveSelf(), c.opensStorePrompt);
  EXPECT_EQ(overlay->ActiveSelf(), c.opensStorePrompt);
  if (c.opensStorePrompt) {
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.3f);
  }
  // Giving stars does not set this flag, even in the cases where the store prompt opens.
  EXPECT_FALSE(State().RatedApp);
}

// Index 2 is a rating of 3 and index 3 a rating of 4, so the cases stand on both sides of the step
// from just closing to opening the store prompt.
INSTANTIATE_TEST_SUITE_P(
    Stars, TappedStar,
    ::testing::Values(StarCase{0, {1, 0, 0, 0, 0}, false}, StarCase{2, {1, 1, 1, 0, 0}, false},
                      StarCase{3, {1, 1, 1, 1, 0}, true}, StarCase{4, {1, 1, 1, 1, 1}, true}),
    [](const auto& info) { return "Star" + std::to_string(info.param.index); });

TEST_F(RateAppDialogTest, OnlyTheFirstTapOfAShowingCounts) {
  OpenStarDialog();
  TakeEvents();
  Tap(StarAt(1));
  // This tap comes one frame after the first. If it counted, rating_5 would follow rating_2 and
  // all five stars would be filled.
  Tap(StarAt(4));
  EXPECT_THAT(TakeEvents(), ElementsAre("rating_2"));
  EXPECT_THAT(Fills(), ElementsAre(true, true, false, false, false));
  Run(0.3f);
  EXPECT_FALSE(storeObject->ActiveSelf());
}

TEST_F(RateAppDialogTest, EveryShowingStartsWithEmptyStars) {
  OpenStarDialog();
  Tap(StarAt(2));
  Run(0.3f);
  OpenStarDialog();
  EXPECT_THAT(Fills(), ElementsAre(false, false, false, false, false));
  Tap(StarAt(0));
  EXPECT_THAT(TakeEvents(),
              ElementsAre("rate_app_dialog", "rating_3", "rate_app_dialog", "rating_1"));
}

TEST_F(RateAppDialogTest, TheCloseButtonFollowsTheRemoteFlagFromTheNextShowing) {
  OpenStarDialog();
  EXPECT_TRUE(rateApp->CloseButton->ActiveSelf());

  // The flag changes while the dialog is open. The button must stay as it is until the dialog has
  // been hidden and shown again.
  services.RemoteSettings().SetBool("RateAppCloseButton", false);
  services.RemoteSettings().Complete();
  EXPECT_TRUE(rateApp->CloseButton->ActiveSelf());

  navigation->HideRateAppDialog();
  Run(0.3f);
  OpenStarDialog();
  EXPECT_FALSE(rateApp->CloseButton->ActiveSelf());
}

}  // namespace
}  // namespace Quorlane::Testing
