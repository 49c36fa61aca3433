/*
 * Drives the side buttons of the playfield through a small live scene, stepping frames and
 * checking positions, scales, texts and coins at chosen moments. SideButtons wires the component
 * to placeholder buttons and to the fixture's coin counter, and ExtraWordFlights adds the parts
 * for a word flying into its button. Many cases first let a slide-in finish with Run(0.3f), so
 * that later motion starts from rest. The saved balance starts at 250 coins, and the expected
 * totals build on that.
 */
#include "playfield/ButtonsComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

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
using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Model::UX::UXLevel;
using Quorlane::UX::Component::ButtonsComponent;

// The component's fields are filled by hand while the root is still inactive, and the root is
// activated last, so the component starts with its references in place.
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
    // The coin is a template to copy from, so it stays hidden itself.
    coin.SetActive(false);
    buttons->CoinImage = &coin;
    buttons->CoinDestination = counter;
    Activate();
  }

  // Buttons begin inactive, so one that is active later was switched on by the component.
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

// The buttons start 50 units further out than their resting places, at -400 - 50 and 400 + 50, and
// reach them within 0.3 seconds. Hiding must end with them inactive, not merely moved or faded.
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

// The count comes from the words stored in the level, so a resumed level shows its button without
// a new word being found.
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

  // Repeating the count must not pulse the button; the scale is sampled 0.1 seconds in, when a
  // pulse would be under way.
  buttons->ShowExtraWords(1);  // already shown: only the text
  Run(0.1f);
  EXPECT_FLOAT_EQ(buttons->ExtraWordsButton->LocalScale().x, 1.0f);

  // A higher count does pulse: the button is larger after 0.2 seconds and back to scale 1 by 0.6.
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

// The coins land one after another, 0.05 seconds apart, the first about 0.2 seconds after the
// call. The balance is therefore read as 251, 252 and 253 in turn, and the task must stay open
// until the third landing.
TEST_F(SideButtons, ClearingExtraWordsFliesOneCoinPerWordAndEndsAfterTheLastLanding) {
  buttons->ShowExtraWords(3);
  Run(0.3f);

  auto task = buttons->ClearExtraWords(3);
  EXPECT_EQ(Counter(), "0");  // at once, while the coins are still in flight
  ASSERT_EQ(buttons->ExtraWordsButton->ChildCount(), 4u);  // the text and three coins
  // Children 1 to 3 are the coins, behind the text. The handle reads as null once its object is
  // destroyed, which a raw pointer could not show.
  Handle<UiObject> lastCoin(buttons->ExtraWordsButton->Child(3));

  // The extra frame keeps the check clear of rounding at the exact moment of landing.
  Run(0.2f + kFrame);
  EXPECT_EQ(Coins(), 251);  // they land ExtraWordsAnimationGap apart
  EXPECT_FALSE(task.IsCompleted());
  Run(0.05f);
  EXPECT_EQ(Coins(), 252);
  EXPECT_FALSE(task.IsCompleted());
  Run(0.05f + kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 253);
  // The saved state, the counter's text and the sounds must agree with the balance, one sound for
  // each landed coin.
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
  // Half of the first coin's flight time, so nothing has been paid yet.
  Run(0.1f);
  EXPECT_EQ(Coins(), 250) << "none has arrived yet";

  buttons->Hide();
  scene.Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 253);
  EXPECT_EQ(buttons->ExtraWordsButton->ChildCount(), 1u) << "the coins are gone with the button";
  // Runs well past the normal landing times, when a coin paid early by Hide could be counted a
  // second time.
  Run(1.0f);
  EXPECT_EQ(Coins(), 253);
}

TEST_F(SideButtons, ClearingWhileHiddenPaysWithoutAFlight) {
  buttons->ShowExtraWords(2);
  // With the buttons hidden first there is nothing for coins to fly under, so the payment of 2 is
  // made directly and the task ends within a frame.
  buttons->Hide();
  auto task = buttons->ClearExtraWords(2);
  scene.Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 252);
}

// With no coin to wait for, the task must still complete, or whoever awaits it would hang.
TEST_F(SideButtons, ClearingNoExtraWordsEndsAtOnce) {
  auto task = buttons->ClearExtraWords(0);
  scene.Step(kFrame);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(Coins(), 250);
}

// The real scene's parts of a flight: a template holding the word's text with a "+1" under it,
// the word display it sets off from, and the face of the button that pops.
class ExtraWordFlights : public SideButtons {
 protected:
  void SetUp() override {
    // The base SetUp has already activated the root, so the objects below join a running scene.
    SideButtons::SetUp();
    auto& flight = Place(scene.CreateObject("ExtraWordFlight", root), {}, {200.0f, 60.0f});
    flight.AddComponent<TextElement>();
    scene.CreateObject("PlusOne", &flight).AddComponent<TextElement>().SetText("+1");
    flight.SetActive(false);
    buttons->ExtraWordFlight = &flight;
    buttons->WordDisplay = &Place(scene.CreateObject("WordDisplay", root), {0.0f, -60.0f}, {});
    buttons->ExtraWordsFace =
        &Place(scene.CreateObject("Face", buttons->ExtraWordsButton.Get()), {}, {120.0f, 120.0f});
    // Set here so that the frame count and the timings below do not depend on the component's
    // default.
    buttons->ExtraWordFlightDuration = 0.5f;
    // Brings the button in and lets its slide end, so the flight has a fixed target and the face
    // is at scale 1.
    buttons->ShowExtraWords(1);
    Run(0.3f);
  }

  // The flight under the button, if one is there.
  UiObject* Flight() const {
    // Searches the button's children by name. The template carries the same name but hangs under
    // the root, so it is not found here.
    UiObject* button = buttons->ExtraWordsButton.Get();
    for (std::size_t i = 0; i < button->ChildCount(); ++i) {
      if (button->Child(i)->Name() == "ExtraWordFlight")
        return button->Child(i);
    }
    return nullptr;
  }
  // Uses a position that can be compared between objects with different parents; anchored
  // positions could not be.
  static Vector2 At(UiObject& object) { return UiObjectExtensions::GetPosition(object).XY(); }
  static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  float Pop() const { return buttons->ExtraWordsFace->LocalScale().x; }
};

TEST_F(ExtraWordFlights, ANewExtraWordFliesFromTheWordDisplayIntoItsButtonWhichPopsOnArrival) {
  buttons->FlyExtraWord("ear");
  UiObject* flight = Flight();
  ASSERT_NE(flight, nullptr);
  // The word is shown in capitals whatever case it was passed in.
  EXPECT_EQ(flight->GetComponent<TextElement>()->Text(), "EAR");
  EXPECT_EQ(flight->Find("PlusOne")->GetComponent<TextElement>()->Text(), "+1");
  const Vector2 start = At(*flight);
  const Vector2 display = At(*buttons->WordDisplay);
  EXPECT_NEAR(start.x, display.x, 0.01f);
  EXPECT_NEAR(start.y, display.y, 0.01f);

  Handle<UiObject> flying(*flight);
  Vector2 last = start;
  int frames = 0;
  // The limit of 60 frames, one second, turns a flight that never lands into a failed check
  // instead of an endless loop.
  for (; flying.Get() && frames < 60; ++frames) {
    EXPECT_FLOAT_EQ(Pop(), 1.0f) << "no pop before it lands";
    last = At(*flying);
    scene.Step(kFrame);
  }
  EXPECT_EQ(flying.Get(), nullptr) << "destroyed on landing";
  // Half a second is 30 frames; the tolerance of 2.5 frames accepts 28 to 32.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.5f, 2.5f * kFrame);
  // Its last frame in flight is a few per cent of the way from the button.
  const Vector2 button = At(*buttons->ExtraWordsButton);
  EXPECT_LT(Distance(last, button), 0.15f * Distance(start, button)) << "it ends at the button";
  // The pop belongs to the landing: the face is larger 0.1 seconds after it and back to normal 0.4
  // seconds later.
  Run(0.1f);
  EXPECT_GT(Pop(), 1.0f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(Pop(), 1.0f);
}

// One way of cutting a flight short, with the call that does it.
struct EndedEarly {
  const char* name;
  std::function<void(ButtonsComponent&)> end;
};

class ExtraWordFlightEndedEarly : public ExtraWordFlights,
                                  public ::testing::WithParamInterface<EndedEarly> {};

// A flight left to run under a hidden button would wake with it on a later level.
TEST_P(ExtraWordFlightEndedEarly, IsDestroyedAndNeverLands) {
  buttons->FlyExtraWord("ear");
  Handle<UiObject> flying(*Flight());
  // The flight lasts 0.5 seconds, so 0.2 leaves it in mid-air.
  Run(0.2f);
  GetParam().end(*buttons);
  scene.Step(kFrame);
  EXPECT_EQ(flying.Get(), nullptr);
  // Brings the buttons back and runs for twice the flight's duration. A flight that had merely
  // been paused would resume and land now, making the face pop.
  buttons->Show(std::make_shared<UXLevel>());
  buttons->ShowExtraWords(1);
  Run(1.0f);
  EXPECT_EQ(Flight(), nullptr);
  EXPECT_FLOAT_EQ(Pop(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExtraWordFlightEndedEarly,
    ::testing::Values(EndedEarly{"ButtonsHidden", [](ButtonsComponent& b) { b.Hide(); }},
                      EndedEarly{"NextLevel",
                                 [](ButtonsComponent& b) { b.ResetAndHideExtraWords(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
