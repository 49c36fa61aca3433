/*
 * Drives a switch through real touches and frames, then checks its state, its knob's position and
 * colour, and the events it raised. The fixture wires the switch while its track is inactive,
 * activates it, and records in `seen` the state that each event's handler finds. Tests then tap,
 * let time run and compare. One case uses a SwitchEvent on its own, apart from the switch's.
 */
#include "services/Switch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "animation/UiObjectExtensions.h"
#include "tests/services/ControlsFixture.h"

namespace Quorlane::Testing {
namespace {

using Libraries::Color;
using Libraries::Extensions::UiObjectExtensions;
using ::testing::ElementsAre;
using ::testing::FloatNear;

constexpr Color Green{0.2f, 0.8f, 0.2f, 1.0f};
constexpr Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

// A 120 x 60 track at (100, 100) with a 50 x 50 knob centred in it.
class SwitchTest : public ControlsFixture {
 protected:
  // Anchors and pivot are all centred, so the knob's anchored x is its distance from the middle of
  // the track: negative is left, positive is right.
  SwitchTest() {
    knob.GetComponent<Engine::LayoutRect>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob.GetComponent<Engine::LayoutRect>()->SetPivot({0.5f, 0.5f});
    toggle.Handle = &knob;
    toggle.Container = &track;
    toggle.OnColor = Green;
    toggle.OffColor = Grey;
    track.SetActive(true);
    toggle.OnSwitch.AddListener([this](UX::Switch& flipped) { seen.push_back(flipped.State); });
    Step();
  }

  // A finished slide may end a rounding step from its target, so each channel gets a tolerance;
  // colours set by Initialize are compared exactly.
  static void ExpectColor(Color actual, Color expected) {
    EXPECT_THAT(actual.r, FloatNear(expected.r, 1e-5f));
    EXPECT_THAT(actual.g, FloatNear(expected.g, 1e-5f));
    EXPECT_THAT(actual.b, FloatNear(expected.b, 1e-5f));
    EXPECT_THAT(actual.a, FloatNear(expected.a, 1e-5f));
  }
  float KnobX() const { return UiObjectExtensions::GetAnchoredPosition(knob).x; }
  Color KnobColor() const { return knob.GetComponent<Engine::ImageElement>()->GetColor(); }
  // The middle of the track. A resting knob is 50 wide and centred at 130 or 190, so it covers x
  // 105 to 155 or 165 to 215 and the tap lands beside it.
  void TapSwitch() { Tap({160, 130}); }

  Engine::UiObject& track = Inactive(Box("Track", 100, 100, 120, 60));
  Engine::UiObject& knob = Box("Knob", 0, 0, 50, 50, &track);
  UX::Switch& toggle = track.AddComponent<UX::Switch>();
  std::vector<bool> seen;
};

TEST_F(SwitchTest, TheKnobSitsThirtyEitherSideAndStartsOn) {
  EXPECT_FLOAT_EQ(toggle.OffX(), -30.0f);
  EXPECT_FLOAT_EQ(toggle.OnX(), 30.0f);
  EXPECT_TRUE(toggle.State);
  EXPECT_FLOAT_EQ(KnobX(), 30.0f);
  EXPECT_EQ(KnobColor(), Green);
}

// The handler records State while it runs, so a first entry of false proves that the flip came
// before the event.
TEST_F(SwitchTest, ATapFlipsTheStateBeforeTheHandlersRunThenSlidesTheKnob) {
  TapSwitch();
  EXPECT_THAT(seen, ElementsAre(false));
  EXPECT_FALSE(toggle.State);
  Run(0.05f);
  // Under way, not yet there.
  EXPECT_GT(KnobX(), -30.0f);
  EXPECT_LT(KnobX(), 30.0f);
  // With the 0.05 before it this makes 0.11 seconds, by which time the slide must have ended.
  Run(0.06f);
  EXPECT_FLOAT_EQ(KnobX(), -30.0f);
  ExpectColor(KnobColor(), Grey);

  TapSwitch();
  Run(0.12f);
  EXPECT_THAT(seen, ElementsAre(false, true));
  EXPECT_FLOAT_EQ(KnobX(), 30.0f);
  ExpectColor(KnobColor(), Green);
}

// The tap turns State to false and this handler turns it back, so the knob must settle where State
// stands after the handlers, not where the tap would have sent it.
TEST_F(SwitchTest, TheKnobFollowsAStateAHandlerSetBack) {
  toggle.OnSwitch.AddListener([](UX::Switch& flipped) { flipped.State = true; });
  TapSwitch();
  Run(0.12f);
  EXPECT_TRUE(toggle.State);
  EXPECT_FLOAT_EQ(KnobX(), 30.0f);
}

TEST_F(SwitchTest, InitializeMovesTheKnobAtOnceAndRaisesNoEvent) {
  toggle.Initialize(false);
  EXPECT_FALSE(toggle.State);
  EXPECT_FLOAT_EQ(KnobX(), -30.0f);
  EXPECT_EQ(KnobColor(), Grey);
  // Longer than a slide takes, so a late event or movement would show.
  Run(0.2f);
  EXPECT_TRUE(seen.empty());
  EXPECT_FLOAT_EQ(KnobX(), -30.0f);
}

// Without the stop, the slide begun by the tap would carry the knob on to -30 and grey after
// Initialize had placed it.
TEST_F(SwitchTest, InitializeDuringASlideStopsIt) {
  TapSwitch();
  Run(0.05f);
  toggle.Initialize(true);
  Run(0.2f);
  EXPECT_FLOAT_EQ(KnobX(), 30.0f);
  EXPECT_EQ(KnobColor(), Green);
}

TEST_F(SwitchTest, ACancelledTouchFlipsNothing) {
  Send(Kind::TouchBegan, {160, 130});
  Send(Kind::TouchCancelled, {160, 130});
  Run(0.2f);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(toggle.State);
}

TEST_F(SwitchTest, AKnobThatIsGoneLeavesTheSwitchWorkingWithoutIt) {
  knob.Destroy();
  Step();  // freed at the end of this frame
  toggle.Initialize(false);
  EXPECT_FALSE(toggle.State);
  TapSwitch();
  Run(0.2f);
  // Initialize left State false without an event, so the single tap is recorded as true.
  EXPECT_THAT(seen, ElementsAre(true));
}

TEST_F(SwitchTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  UX::SwitchEvent event;
  std::vector<int> ran;
  event.AddListener([&](UX::Switch&) { ran.push_back(1); });
  event.AddListener([](UX::Switch&) { throw std::runtime_error("broken"); });
  event.AddListener([&](UX::Switch&) { ran.push_back(3); });
  event.Invoke(toggle);
  EXPECT_THAT(ran, ElementsAre(1, 3));
  EXPECT_TRUE(log.Contains("broken"));
}

}  // namespace
}  // namespace Quorlane::Testing
