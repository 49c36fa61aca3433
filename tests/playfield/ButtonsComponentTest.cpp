#include "playfield/ButtonsComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "CoinFlightFixture.h"
#include "animation/UiObjectExtensions.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextElement.h"
#include "model/UXLevel.h"

namespace {

using Quorlane::Engine::Handle;
using Quorlane::Engine::ImageElement;
using Quorlane::Engine::TextElement;
using Quorlane::Engine::UiObject;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Model::UX::UXLevel;
using Quorlane::UX::Component::ButtonsComponent;

class SideButtons : public CoinFlightFixture {
 protected:
  void SetUp() override {
    CoinFlightFixture::SetUp();
    auto& object = scene.CreateObject("Buttons", root);
    buttons = &object.AddComponent<ButtonsComponent>();
    Quorlane::Manager::WireToFlow(*buttons);
    buttons->ShuffleButton = &Button(object, "ShuffleButton", -400.0f);
    buttons->HintsButton = &Button(object, "HintsButton", 400.0f);
    buttons->FreeCoinsButton = &Button(object, "FreeCoinsButton", 400.0f);
    buttons->ExtraWordsButton = &Button(object, "ExtraWordsButton", -400.0f);
    buttons->ExtraWordsText = &scene.CreateObject("ExtraWordsText", buttons->ExtraWordsButton.Get())
                                   .AddComponent<TextElement>();
    auto& coin = Place(scene.CreateObject("Coin", &object), {}, {40.0f, 40.0f});
    coin.AddComponent<ImageElement>();
    coin.SetActive(false);
    buttons->CoinImage = &coin;
    buttons->CoinDestination = counter;
    Activate();
  }

  UiObject& Button(UiObject& parent, const char* name, float x) {
    auto& button = Place(scene.CreateObject(name, &parent), {x, -600.0f}, {120.0f, 120.0f});
    button.SetActive(false);
    return button;
  }
  float X(const Handle<UiObject>& button) {
    return UiObjectExtensions::GetAnchoredPosition(*button.Get()).x;
  }
  std::string Counter() const { return buttons->ExtraWordsText->Text(); }

  ButtonsComponent* buttons = nullptr;
};

TEST_F(SideButtons, ShowSlidesShuffleAndHintInAndLeavesTheOthersAlone) {
  auto level = std::make_shared<UXLevel>();
  buttons->Show(level);
  EXPECT_FLOAT_EQ(X(buttons->ShuffleButton), -450.0f);  // from MovingDistance to the left
  EXPECT_FLOAT_EQ(X(buttons->HintsButton), 450.0f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(X(buttons->ShuffleButton), -400.0f);
  EXPECT_FLOAT_EQ(X(buttons->HintsButton), 400.0f);
  EXPECT_FALSE(buttons->ExtraWordsButton->ActiveSelf());
  EXPECT_FALSE(buttons->FreeCoinsButton->ActiveSelf());  // no video is loaded

  buttons->Hide();
  Run(0.3f);
  EXPECT_FALSE(buttons->ShuffleButton->ActiveSelf());
  EXPECT_FALSE(buttons->HintsButton->ActiveSelf());
}

TEST_F(SideButtons, AResumedLevelWithExtraWordsShowsItsCount) {
  auto level = std::make_shared<UXLevel>();
  level->AddExtraWordFound("tea");
  level->AddExtraWordFound("eat");
  buttons->Show(level);
  EXPECT_TRUE(buttons->ExtraWordsButton->ActiveSelf());
  EXPECT_EQ(Counter(), "2");
}

TEST_F(SideButtons, TheFirstExtraWordSlidesTheButtonInAndLaterOnesPulseIt) {
  buttons->ShowExtraWords(1);
  EXPECT_TRUE(buttons->ExtraWordsButton->ActiveSelf());
  EXPECT_FLOAT_EQ(X(buttons->ExtraWordsButton), -450.0f);
  EXPECT_EQ(Counter(), "1");
  Run(0.3f);

  buttons->ShowExtraWords(1);  // already shown: only the text
  Run(0.1f);
  EXPECT_FLOAT_EQ(buttons->ExtraWordsButton->LocalScale().x, 1.0f);

  buttons->ShowExtraWords(2);
  Run(0.2f);
  EXPECT_GT(buttons->ExtraWordsButton->LocalScale().x, 1.0f);
  EXPECT_EQ(Counter(), "2");
  Run(0.4f);
  EXPECT_FLOAT_EQ(buttons->ExtraWordsButton->LocalScale().x, 1.0f);

  buttons->ResetAndHideExtraWords();
  Run(0.3f);
  EXPECT_EQ(Counter(), "0");
  EXPECT_FALSE(buttons->ExtraWordsButton->ActiveSelf());
}

TEST_F(SideButtons, ClearingExtraWordsFliesOneCoinPerWordAndEndsAfterTheLastLanding) {
  buttons->ShowExtraWords(3);
  Run(0.3f);

  auto task = buttons->ClearExtraWords(3);
  EXPECT_EQ(Counter(), "0");  // at once, while the coins are still in flight
  ASSERT_EQ(buttons->ExtraWordsButton->ChildCount(), 4u);  // the text and three coins
  Handle<UiObject> lastCoin(buttons->ExtraWordsButton->Child(3));

  Run(0.2f + kFrame);
  EXPECT_EQ(Coins(), 251);  // they land ExtraWordsAnimationGap apart
  EXPECT_FALSE(task.IsCompleted());
  Run(0.05f);
  EXPECT_EQ(Coins(), 252);
  EXPECT_FALSE(task.IsCompleted());
  Run(0.05f + kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 253);
  EXPECT_EQ(state->Settings.CoinsAvailable, 253);
  EXPECT_EQ(CounterText(), "253");
  EXPECT_EQ(Plays("Coin").size(), 3u);
  EXPECT_EQ(lastCoin.Get(), nullptr);
  EXPECT_TRUE(buttons->ExtraWordsButton->ActiveSelf());  // stays until the next level
}

// Under a button that fades out the coins would stop for good, and the level's end with them.
TEST_F(SideButtons, HidingLandsTheCoinsStillInFlightAtOnceAndOnlyOnce) {
  buttons->ShowExtraWords(3);
  Run(0.3f);
  auto task = buttons->ClearExtraWords(3);
  Run(0.1f);
  EXPECT_EQ(Coins(), 250) << "none has arrived yet";

  buttons->Hide();
  scene.Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 253);
  EXPECT_EQ(buttons->ExtraWordsButton->ChildCount(), 1u) << "the coins are gone with the button";
  Run(1.0f);
  EXPECT_EQ(Coins(), 253);
}

TEST_F(SideButtons, ClearingWhileHiddenPaysWithoutAFlight) {
  buttons->ShowExtraWords(2);
  buttons->Hide();
  auto task = buttons->ClearExtraWords(2);
  scene.Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 252);
}

TEST_F(SideButtons, ClearingNoExtraWordsEndsAtOnce) {
  auto task = buttons->ClearExtraWords(0);
  scene.Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 250);
}

}  // namespace
