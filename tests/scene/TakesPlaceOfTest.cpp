#include <gtest/gtest.h>

#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "scene/TakesPlaceOf.h"

namespace {

using Quorlane::Engine::Activation;
using Quorlane::Engine::UiObject;

// A panel whose slot holds either the bonus or, in its place, the stars.
class TakesPlaceOfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = &scene.CreateObject("Panel", nullptr, Activation::Inactive);
    stars = &scene.CreateObject("Stars", panel);
    bonus = &scene.CreateObject("Bonus", panel, Activation::Inactive);
    bonus->AddComponent<Quorlane::Game::TakesPlaceOf>().Other = stars;
  }

  // Hides the panel, chooses its content while hidden, and shows it again, as a dialog
  // is set up before it opens.
  void Reopen(bool withBonus) {
    panel->SetActive(false);
    bonus->SetActive(withBonus);
    panel->SetActive(true);
  }

  Quorlane::Engine::Scene scene;
  UiObject* panel = nullptr;
  UiObject* stars = nullptr;
  UiObject* bonus = nullptr;
};

TEST_F(TakesPlaceOfTest, ExactlyOneOfTheTwoShowsHoweverThePanelIsReopened) {
  for (const bool withBonus : {false, true, true, false, true, false, false}) {
    Reopen(withBonus);
    EXPECT_EQ(bonus->ActiveInHierarchy(), withBonus);
    EXPECT_EQ(stars->ActiveInHierarchy(), !withBonus);
  }
}

TEST_F(TakesPlaceOfTest, SwitchingTheBonusOnAnOpenPanelSwapsAtOnce) {
  panel->SetActive(true);
  bonus->SetActive(true);
  EXPECT_FALSE(stars->ActiveInHierarchy());
  bonus->SetActive(false);
  EXPECT_TRUE(stars->ActiveInHierarchy());
}

// A copy of the panel swaps its own slot: the original keeps what it shows.
TEST_F(TakesPlaceOfTest, AClonedPanelSwapsItsOwnSlotAndLeavesTheOriginalAlone) {
  Reopen(false);
  UiObject& copy = scene.Clone(*panel, nullptr);
  copy.SetActive(true);
  copy.Find("Bonus")->SetActive(true);
  EXPECT_FALSE(copy.Find("Stars")->ActiveInHierarchy());
  EXPECT_TRUE(stars->ActiveInHierarchy());
  EXPECT_FALSE(bonus->ActiveInHierarchy());
}

}  // namespace
