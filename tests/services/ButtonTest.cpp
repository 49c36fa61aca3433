/*
 * Presses a UX::Button with queued touches and checks where its face stands after each step. The
 * component just moves the face; the press action belongs to the engine button on the same object,
 * and the two are checked apart. A queued touch takes effect in the next Step.
 */
#include "services/Button.h"

#include <gtest/gtest.h>

#include "animation/UiObjectExtensions.h"
#include "engine/ui/Button.h"
#include "tests/services/ControlsFixture.h"

namespace Quorlane::Testing {
namespace {

using Libraries::Vector2;
using Libraries::Extensions::UiObjectExtensions;

// A 200 x 100 button at (100, 100) whose face rests 10 units above its shadow.
class SinkingButton : public ControlsFixture {
 protected:
  // The step gives the button its first frame, so that it is at rest before a case sends a touch.
  SinkingButton() {
    button.MainButton = &face;
    button.Shadow = &shadow;
    engineButton.AddPressAction([this] { ++presses; });
    Step();
  }

  Vector2 Face() const { return UiObjectExtensions::GetAnchoredPosition(face).XY(); }

  // The object is declared first because shadow and face are created as its children.
  Engine::UiObject& object = Box("Button", 100, 100, 200, 100);
  Engine::UiObject& shadow = Box("Shadow", 0, 0, 200, 90, &object);
  Engine::UiObject& face = Box("Face", 0, 10, 200, 90, &object);
  UX::Button& button = object.AddComponent<UX::Button>();
  Engine::Button& engineButton = object.AddComponent<Engine::Button>();
  int presses = 0;
};

TEST_F(SinkingButton, TheFaceSinksOntoTheShadowWhilePressedAndReturnsOnRelease) {
  Send(Kind::TouchBegan, {150, 150});
  Step();
  EXPECT_EQ(Face(), Vector2(0, 0));
  Send(Kind::TouchEnded, {150, 150});
  Step();
  EXPECT_EQ(Face(), Vector2(0, 10));
  // The press itself belongs to the engine button beside it.
  EXPECT_EQ(presses, 1);
}

TEST_F(SinkingButton, DraggingOffReturnsTheFaceAtTheExitAndReleasingElsewherePressesNothing) {
  Send(Kind::TouchBegan, {150, 150});
  Step();
  // The button covers 100 to 300 by 100 to 200, so this point is outside. The face must be back
  // before the finger lifts.
  Send(Kind::TouchMoved, {600, 600});
  Step();
  EXPECT_EQ(Face(), Vector2(0, 10));
  Send(Kind::TouchEnded, {600, 600});
  Step();
  EXPECT_EQ(Face(), Vector2(0, 10));
  EXPECT_EQ(presses, 0);
}

TEST_F(SinkingButton, AButtonHiddenWhilePressedComesBackAtRest) {
  Send(Kind::TouchBegan, {150, 150});
  Step();
  // No release is sent and no step runs between hiding and showing, so the face has to be put back
  // by the change of activity itself.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Face(), Vector2(0, 10));
}

// Built while inactive, so that the touch arrives before its first frame. The rest position must
// be taken before the face sinks; otherwise (0, 0) would be kept as rest and the release would
// leave the face there.
TEST_F(SinkingButton, AButtonPressedInTheStepThatShowsItKeepsItsRestPosition) {
  Engine::UiObject& late = Box("Late", 500, 500, 200, 100);
  late.SetActive(false);
  Engine::UiObject& lateShadow = Box("Shadow", 0, 0, 200, 90, &late);
  Engine::UiObject& lateFace = Box("Face", 0, 10, 200, 90, &late);
  auto& lateButton = late.AddComponent<UX::Button>();
  lateButton.MainButton = &lateFace;
  lateButton.Shadow = &lateShadow;
  late.SetActive(true);
  // The down is delivered before the button's first frame.
  Send(Kind::TouchBegan, {550, 550});
  Step();
  Send(Kind::TouchEnded, {550, 550});
  Step();
  EXPECT_EQ(UiObjectExtensions::GetAnchoredPosition(lateFace).XY(), Vector2(0, 10));
}

}  // namespace
}  // namespace Quorlane::Testing
