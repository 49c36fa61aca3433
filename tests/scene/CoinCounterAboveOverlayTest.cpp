// While a dialog's coins fly to the coin counter (the daily gift, the level-set bonus), the
// counter is drawn above the dimming overlay, so the player sees where they go; afterwards
// it is back under it, where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/UiObject.h"
#include "navigation/NavigationManager.h"
#include "tests/scene/SceneFixture.h"

namespace {

using Quorlane::Engine::UiObject;

// The position of `target` in the order the renderer draws (and, backwards, the pointer
// router hits): every root in order, each object before its children.
int DrawIndex(const UiObject& target) {
  int index = 0;
  std::function<bool(const UiObject&)> walk = [&](const UiObject& object) {
    if (&object == &target)
      return true;
    ++index;
    for (const UiObject* child : object.Children()) {
      if (walk(*child))
        return true;
    }
    return false;
  };
  for (const UiObject* root : target.GetScene().Roots()) {
    if (walk(*root))
      return index;
  }
  return -1;
}

class CoinCounterAboveOverlay : public SceneTest {
 protected:
  UiObject& Counter() { return game->CoinCounter->Object(); }

  void Remember() {
    home = Counter().Parent();
    homeIndex = Counter().SiblingIndex();
  }

  void ExpectAboveTheOverlay() {
    EXPECT_GT(DrawIndex(Counter()), DrawIndex(*game->Overlay)) << "drawn after the overlay";
  }

  void ExpectAsBefore() {
    EXPECT_EQ(Counter().Parent(), home);
    EXPECT_EQ(Counter().SiblingIndex(), homeIndex);
    EXPECT_LT(DrawIndex(Counter()), DrawIndex(*game->Overlay)) << "drawn before the overlay";
  }

  // Frames until a coin of `name` is in the air; false after two seconds without one.
  bool UntilACoinFlies(const char* name) {
    for (int frame = 0; frame < 120; ++frame) {
      player->Frames(1);
      if (player->FindActive(name))
        return true;
    }
    return false;
  }

  // The daily gift's coins leaving, with a video loaded so that a tap on the counter would
  // offer free coins.
  void GiftCoinsFlying() {
    Start();
    Stop();
    today = kToday.AddDays(1);
    Start();
    Remember();
    services->Ads().Latest().FinishLoading();
    player->Wait(0.3f);
    ExpectAsBefore();
    player->Press("Gift1");
    ASSERT_TRUE(UntilACoinFlies("WelcomeBackDialog/CoinsContent/GiftCoin"));
  }

  // The level-set bonus's coins leaving.
  void BonusCoinsFlying() {
    Start();
    State().LevelNumber = 1;
    Play();
    SolveTheLevel();
    ASSERT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
    Remember();
    ExpectAsBefore();
    player->Press("NextLevelButton");
    ASSERT_TRUE(UntilACoinFlies("LevelCompleteDialog/CoinsContent/DialogCoin"));
  }

  const UiObject* home = nullptr;
  int homeIndex = -1;
};

TEST_F(CoinCounterAboveOverlay, TheDailyGiftsCoinsFlyToACounterAboveTheOverlay) {
  GiftCoinsFlying();
  ExpectAboveTheOverlay();
  EXPECT_TRUE(game->Overlay->ActiveInHierarchy());
  // Shown, not pressable: a tap on it goes to the overlay, not to the free coins.
  player->Press("CoinCounter");
  EXPECT_EQ(Dump()["dialogs"], Json::array({"WelcomeBackDialog"}));

  player->Wait(3.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array());
  ExpectAsBefore();
  player->Press("CoinCounter");
  EXPECT_EQ(Dump()["dialogs"], Json::array({"FreeCoinsDialog"})) << "pressable again";
}

TEST_F(CoinCounterAboveOverlay, TheLevelSetBonusFliesToACounterAboveTheOverlay) {
  BonusCoinsFlying();
  ExpectAboveTheOverlay();
  player->Wait(3.0f);
  EXPECT_EQ(Dump()["level"], 2);
  ExpectAsBefore();
}

TEST_F(CoinCounterAboveOverlay, BackMidFlightLeavesTheCounterWhereItWasOnceTheCoinsLand) {
  BonusCoinsFlying();
  // What the back button does; the overlay keeps a finger off the button itself.
  game->Navigation->BackButtonPressed();
  player->Wait(3.0f);
  ExpectAsBefore();
}

TEST_F(CoinCounterAboveOverlay, ADialogClosedUnderItsFlyingCoinsLeavesTheCounterWhereItWas) {
  // Its coins stop where they are and never land: nothing would lower the counter after them.
  GiftCoinsFlying();
  game->Navigation->HideWelcomeBackDialog();
  player->Wait(3.0f);
  ASSERT_EQ(Dump()["dialogs"], Json::array());
  ExpectAsBefore();
}

}  // namespace
