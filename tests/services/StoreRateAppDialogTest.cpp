/*
 * Follows the store rating prompt from the tap on its rate button to the opened link, the
 * analytics event, the saved state and the closing of the dialog. The reward flag splits the flow:
 * without it the prompt closes at once, with it the prompt waits three seconds and then pays 250
 * coins. Tests set the flag before opening the prompt, then move time forward with Run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "tests/services/RatingFixture.h"

namespace Quorlane::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StoreRateAppDialogTest : public RatingFixture {
 protected:
  // Setting the key alone is not enough; the completion makes the manager read it.
  void OfferReward(bool reward) {
    services.RemoteSettings().SetBool("RateAppReward", reward);
    services.RemoteSettings().Complete();
  }
  // Returns the property of the first matching event, or nothing if there is none, so a missing
  // event also fails a comparison with "false".
  std::optional<std::string> ShowReward() {
    const auto& events = services.Analytics().Events();
    for (const auto& event : events) {
      if (event.Name == "rated_app" && event.Properties && event.Properties->contains("ShowReward"))
        return event.Properties->at("ShowReward");
    }
    return std::nullopt;
  }
  // Reads the file again, so a change made only in memory does not pass for a saved one.
  Model::Data::GameState Saved() const {
    return Libraries::Utility::StorageUtility::ReadDataFromFile<Model::Data::GameState>(
        Manager::GameStateManager::GameStateFileName);
  }
};

TEST_F(StoreRateAppDialogTest, WithoutTheRewardRatingClosesAtOnceAndPaysNothing) {
  OfferReward(false);
  OpenStorePrompt();
  EXPECT_FALSE(store->Reward->ActiveSelf());
  const int before = State().CoinsAvailable;

  Tap(RateButtonAt);
  EXPECT_THAT(platform.Urls().Opened(), ElementsAre("market://details?id=com.glimmerhop.game"));
  EXPECT_EQ(ShowReward(), "false");
  EXPECT_TRUE(State().RatedApp);
  EXPECT_TRUE(Saved().RatedApp);
  Run(0.3f);
  EXPECT_FALSE(storeObject->ActiveSelf());
  EXPECT_FALSE(overlay->ActiveSelf());
  // Runs past the three-second wait to catch a payment that arrives late.
  Run(4.0f);
  EXPECT_EQ(State().CoinsAvailable, before);
}

TEST_F(StoreRateAppDialogTest, WithTheRewardThePromptWaitsThreeSecondsAndPays250) {
  OfferReward(true);
  OpenStorePrompt();
  EXPECT_TRUE(store->Reward->ActiveSelf());
  const int before = State().CoinsAvailable;

  Tap(RateButtonAt);
  EXPECT_THAT(platform.Urls().Opened(), ElementsAre("market://details?id=com.glimmerhop.game"));
  EXPECT_EQ(ShowReward(), "true");
  // Stops just short of the wait; the 0.15 seconds below bring the total to 3.05 and cross it.
  // Until then the rating is not recorded, although the link has already been opened.
  Run(2.9f);
  EXPECT_EQ(State().CoinsAvailable, before);
  EXPECT_TRUE(storeObject->ActiveSelf());
  EXPECT_FALSE(State().RatedApp);

  Run(0.15f);
  EXPECT_EQ(State().CoinsAvailable, before + 250);
  EXPECT_TRUE(Saved().RatedApp);
  EXPECT_EQ(Saved().CoinsAvailable, before + 250);
  Run(0.3f);
  EXPECT_FALSE(storeObject->ActiveSelf());
}

TEST_F(StoreRateAppDialogTest, ASecondTapDuringTheWaitPaysNothingMore) {
  OfferReward(true);
  OpenStorePrompt();
  const int before = State().CoinsAvailable;
  Tap(RateButtonAt);
  Run(1.0f);
  Tap(RateButtonAt);
  // A second wait begun by the tap at one second would end at four, within the five seconds run in
  // total, so a double payment would show.
  Run(4.0f);
  EXPECT_EQ(State().CoinsAvailable, before + 250);
  EXPECT_EQ(platform.Urls().Opened().size(), 1u);
}

TEST_F(StoreRateAppDialogTest, APromptClosedDuringTheWaitLeavesTheNextDialogsOverlayAlone) {
  OfferReward(true);
  OpenStorePrompt();
  const int before = State().CoinsAvailable;
  Tap(RateButtonAt);
  navigation->HideStoreRateAppDialog();
  Run(1.0f);
  OpenStarDialog();
  // With the earlier second this makes 3.5, so the wait of the closed prompt ends while the star
  // dialog is open. It must still pay and save, but not hide the new dialog's overlay.
  Run(2.5f);
  EXPECT_EQ(State().CoinsAvailable, before + 250);
  EXPECT_TRUE(Saved().RatedApp);
  EXPECT_TRUE(rateAppObject->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.3f);
}

TEST_F(StoreRateAppDialogTest, TheRewardFlagTakesEffectAtTheNextShowing) {
  OpenStorePrompt();
  EXPECT_FALSE(store->Reward->ActiveSelf());
  OfferReward(true);
  // The prompt already on screen keeps the choice made when it was opened.
  EXPECT_FALSE(store->Reward->ActiveSelf());
  navigation->HideStoreRateAppDialog();
  Run(0.3f);
  OpenStorePrompt();
  EXPECT_TRUE(store->Reward->ActiveSelf());
}

TEST_F(StoreRateAppDialogTest, RatingAfterFourStarsRunsTheWholeFlow) {
  OfferReward(false);
  navigation->ShowRateAppDialog();
  Run(0.3f);
  // Stars count from 0, so index 3 is the fourth star and gives the event `rating_4`.
  Tap(StarAt(3));
  Run(0.3f);
  Tap(RateButtonAt);
  Run(0.3f);
  EXPECT_FALSE(rateAppObject->ActiveSelf());
  EXPECT_FALSE(storeObject->ActiveSelf());
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_THAT(TakeEvents(), ElementsAre("rate_app_dialog", "rating_4", "rated_app"));
  EXPECT_TRUE(Saved().RatedApp);
}

}  // namespace
}  // namespace Quorlane::Testing
