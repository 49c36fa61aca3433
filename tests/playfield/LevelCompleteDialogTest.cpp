#include "playfield/LevelCompleteDialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "CoinFlightFixture.h"
#include "animation/UiObjectExtensions.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"

namespace {

using Quorlane::Engine::ImageElement;
using Quorlane::Engine::PointerInputEvent;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::UiObject;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Model::UX::UXLevel;
using Quorlane::UX::Dialog::LevelCompleteDialog;

class LevelComplete : public CoinFlightFixture {
 protected:
  void SetUp() override {
    CoinFlightFixture::SetUp();
    auto& object =
        Place(scene.CreateObject("LevelCompleteDialog", root), {540.0f, 960.0f}, {800.0f, 1000.0f});
    dialog = &object.AddComponent<LevelCompleteDialog>();
    Quorlane::Manager::WireToFlow(*dialog);
    dialog->LevelNumberText =
        &scene.CreateObject("LevelNumber", &object).AddComponent<TextElement>();
    dialog->ProgressText = &scene.CreateObject("Progress", &object).AddComponent<TextElement>();
    dialog->Background = &Place(scene.CreateObject("Track", &object), {}, {600.0f, 40.0f})
                              .AddComponent<ImageElement>();
    dialog->ProgressBar =
        &Place(scene.CreateObject("Bar", &object), {}, {0.0f, 40.0f}).AddComponent<ImageElement>();
    auto& button =
        Place(scene.CreateObject("NextLevelButton", &object), {0.0f, -300.0f}, {300.0f, 120.0f});
    button.AddComponent<ImageElement>();
    button.AddComponent<Quorlane::Engine::Button>();
    dialog->NextLevelButton = &button;
    dialog->CoinsContent = &Place(scene.CreateObject("Coins", &object), {}, {100.0f, 100.0f});
    auto& coin = Place(scene.CreateObject("Coin", &object), {}, {40.0f, 40.0f});
    coin.SetActive(false);
    dialog->Coin = &coin;
    dialog->CoinDestination = counter;
    Activate();
  }

  static std::shared_ptr<UXLevel> Solved(int levelNumber, int levelsInSet, int global) {
    auto level = std::make_shared<UXLevel>();
    level->LevelNumber = levelNumber;
    level->LevelsInLevelSet = levelsInSet;
    level->GlobalLevelNumber = global;
    return level;
  }

  // A tap on the button through the input routing.
  void Press() {
    const auto centre =
        UiObjectExtensions::GetLayoutRect(*dialog->NextLevelButton).LocalToScreenPoint({0, 0});
    scene.Input().Queue({PointerInputEvent::Kind::MouseButtonDown, centre});
    scene.Step(kFrame);
    scene.Input().Queue({PointerInputEvent::Kind::MouseButtonUp, centre});
    scene.Step(kFrame);
  }

  LevelCompleteDialog* dialog = nullptr;
};

TEST_F(LevelComplete, AnOrdinaryLevelShowsItsProgressAndTheButtonGoesStraightOn) {
  dialog->Initialize(Solved(2, 10, 11));

  EXPECT_FLOAT_EQ(UiObjectExtensions::GetWidth(dialog->ProgressBar->Object()), 180.0f);
  EXPECT_EQ(dialog->ProgressText->Text(), "3 / 10");
  EXPECT_EQ(dialog->LevelNumberText->Text(), "Level 13");  // the level that comes next
  EXPECT_FALSE(dialog->CoinsContent->ActiveSelf());

  Press();
  Run(0.1f);
  EXPECT_EQ(Plays("Click").size(), 1u);
  EXPECT_EQ(Coins(), 250);

  Press();  // the dialog is closing: nothing more
  Run(0.1f);
  EXPECT_EQ(Plays("Click").size(), 1u);
}

TEST_F(LevelComplete, TheLastLevelOfASetPaysTheBonusInFlightsOfTenOnce) {
  dialog->Initialize(Solved(9, 10, 29));
  EXPECT_FLOAT_EQ(UiObjectExtensions::GetWidth(dialog->ProgressBar->Object()), 600.0f);
  EXPECT_EQ(dialog->ProgressText->Text(), "10 / 10");
  EXPECT_TRUE(dialog->CoinsContent->ActiveSelf());

  Press();
  EXPECT_EQ(dialog->CoinsContent->ChildCount(), 5u);
  Run(0.2f);
  EXPECT_EQ(Coins(), 260);  // one flight of ten has landed
  Press();                  // a second press while coins fly
  Run(0.6f);

  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Plays("Click").size(), 1u);  // went on once, after the last landing
  EXPECT_EQ(dialog->CoinsContent->ChildCount(), 0u);
}

TEST_F(LevelComplete, ABonusThatIsNotAMultipleOfTenPaysItsRemainderInALastFlight) {
  dialog->LevelSetCompleteCoins = 55;
  dialog->Initialize(Solved(0, 1, 0));  // a set of one level
  Press();
  EXPECT_EQ(dialog->CoinsContent->ChildCount(), 6u);
  Run(1.0f);
  EXPECT_EQ(Coins(), 305);
  EXPECT_EQ(CounterText(), "305");
}

TEST_F(LevelComplete, TheNextSolvedLevelArmsTheButtonAgain) {
  dialog->Initialize(Solved(2, 10, 11));
  Press();
  dialog->Initialize(Solved(3, 10, 12));
  Press();
  Run(0.1f);
  EXPECT_EQ(Plays("Click").size(), 2u);
}

}  // namespace
