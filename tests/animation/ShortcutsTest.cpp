/*
 * Checks the ready-made fades, shakes, zooms and moves of UIAnimation, their awaitable forms, and
 * the UiObjectExtensions accessors. The animation tests step a scene by fixed frame times, so an
 * expected value follows from the time elapsed over the duration. Tests of completion pass the
 * task to Await, which notes the frame it resumed on; a single entry in that list therefore proves
 * both the moment and that it happened once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/async/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "tests/animation/TweenFixture.h"
#include "tests/support/Host.h"

using namespace Quorlane::Engine;
using Quorlane::Libraries::Color;
using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Animation::UIAnimation;
using Quorlane::Libraries::Animation::Testing::Floats;
using Quorlane::Libraries::Animation::Testing::NearlyEqual;
using Quorlane::Libraries::Animation::Testing::Tolerance;
using Quorlane::Libraries::Animation::Testing::TweenFixture;
using Quorlane::Libraries::Extensions::UiObjectExtensions;
using Quorlane::Testing::Host;
using ::testing::ElementsAre;
using ::testing::Pointwise;

namespace {

// Notes when, and how often, the awaited task resumed its awaiter.
Task<void> Await(Task<bool> task, Scene& scene, std::vector<std::uint64_t>& resumedAt) {
  // Suspends until the animation finishes. The scene and the list are held by reference across the
  // wait, so both must outlive this coroutine.
  const bool result = co_await task;
  EXPECT_TRUE(result);
  resumedAt.push_back(scene.GetTime().FrameCount());
}

class Shortcuts : public TweenFixture {
 protected:
  float Alpha() { return UiObjectExtensions::GetAlpha(object); }
  Vector2 Scale() const { return object.LocalScale().XY(); }

  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  std::vector<std::uint64_t> resumedAt;
};

// The 0.5 s delay takes five frames of 0.1 s, during which alpha stays 0; the 0.2 s fade then
// gives 0.1 / 0.2 = 0.5 on the sixth frame and 1 on the seventh.
TEST_F(Shortcuts, ADelayedFadeInHoldsTheObjectInvisibleThroughTheWait) {
  UIAnimation::FadeIn(object, 1.0f, 0.2f, {}, 0.5f);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_THAT(Record(7, 0.1f, [&] { return Alpha(); }),
              Pointwise(NearlyEqual(), Floats{0, 0, 0, 0, 0, 0.5f, 1}));
  auto* group = object.GetComponent<GroupAlpha>();
  ASSERT_NE(group, nullptr) << "the group set by the fade stays";
  EXPECT_TRUE(group->BlocksPointerInput());
}

// The alpha of 0.5 set beforehand must not matter: the fade starts from its own 1.0 at once, then
// loses 0.05 / 0.2 = 0.25 a frame. The callback is given the faded object, seen here by its name.
TEST_F(Shortcuts, FadeOutJumpsToItsStartThenFadesAndHandsTheObjectToItsCallback) {
  UiObjectExtensions::SetAlpha(object, 0.5f);
  std::vector<std::string> finished;
  UIAnimation::FadeOut(
      object, 1.0f, 0.2f, [&](UiObject& target) { finished.push_back(target.Name()); }, 0.0f);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_THAT(Record(4, 0.05f, [&] { return Alpha(); }),
              Pointwise(NearlyEqual(), Floats{0.75f, 0.5f, 0.25f, 0}));
  EXPECT_THAT(finished, ElementsAre("Panel"));
}

// A step of 0.03 s is three frames, and the wait after the last step is five, so the callback
// comes on frame 3 * shakes + 5: 5, 8 and 20 for the three cases. The last step goes back to 0, so
// a single shake never moves the object.
TEST_F(Shortcuts, ShakeXStepsOutAndBackThenCallsBackAfterItsSettlingWait) {
  struct Case {
    int shakes;
    std::uint64_t callbackFrame;  // frames of 0.01 s
    Floats endOfEachStep;         // x at frames 3, 6, 9, ...
  };
  const Case cases[] = {{0, 5, {}}, {1, 8, {0}}, {5, 20, {10, -10, 10, -10, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shakes);
    Scene local;
    HeadlessDriver localDriver(local);
    auto& owner = local.CreateObject("Owner").AddComponent<Host>();
    auto& layout = local.CreateObject("Counter").AddComponent<LayoutRect>();
    std::uint64_t calledAt = 0;
    int calls = 0;
    owner.StartRoutine(UIAnimation::ShakeX(layout, 10.0f, 0.03f, c.shakes, [&] {
      calledAt = local.GetTime().FrameCount();
      ++calls;
    }));
    Floats steps;
    for (int frame = 1; frame <= 25; ++frame) {
      localDriver.RunFrame(0.01f);
      // Samples only the step ends that the case lists; the frames after them belong to the
      // settling wait and the time past the callback.
      if (frame % 3 == 0 && steps.size() < c.endOfEachStep.size())
        steps.push_back(layout.AnchoredPosition().x);
      if (c.shakes <= 1) {
        EXPECT_EQ(layout.AnchoredPosition().x, 0.0f) << "frame " << frame;
      }
    }
    EXPECT_THAT(steps, Pointwise(NearlyEqual(), c.endOfEachStep));
    EXPECT_EQ(calledAt, c.callbackFrame);
    EXPECT_EQ(calls, 1);
  }
}

// Each half of the zoom takes 0.25 s, two frames of 0.125 s, giving 1.1, 1.2, 1.1 and 1.0. The
// object's scale of 3 is ignored because the zoom brings its own start value. The fifth frame
// shows that nothing runs again after the end.
TEST_F(Shortcuts, ZoomInZoomOutGrowsThenShrinksAndCallsBackOnceAtTheEnd) {
  std::vector<std::uint64_t> calls;
  object.SetLocalScale({3.0f, 3.0f, 1.0f});
  UIAnimation::ZoomInZoomOut(rect, 1.0f, 1.2f, 0.5f,
                             [&](UiObject&) { calls.push_back(FrameCount()); });
  const Floats expected{1.1f, 1.2f, 1.1f, 1.0f, 1.0f};
  EXPECT_THAT(Record(5, 0.125f, [&] { return Scale().x; }), Pointwise(NearlyEqual(), expected));
  EXPECT_NEAR(Scale().y, 1.0f, Tolerance);
  EXPECT_THAT(calls, ElementsAre(4u));
  EXPECT_TRUE(object.GetComponents<UIAnimation>().empty());
}

// The task covers both halves: 0.5 s at 0.125 s a frame is frame 4, not frame 2, where the growing
// half ends.
TEST_F(Shortcuts, ZoomInZoomOutAsyncCompletesAfterTheFullDuration) {
  auto awaiting = Await(UIAnimation::ZoomInZoomOutAsync(rect, 1.0f, 1.2f, 0.5f), scene, resumedAt);
  driver.RunFrames(6, 0.125f);
  EXPECT_THAT(resumedAt, ElementsAre(4u));
}

// The scale goes from 1 to 0, so after a quarter of the time 0.578125 of the way is done on either
// axis. The awaiter must resume once, on frame 4 (0.2 s), although two axes arrive there.
TEST_F(Shortcuts, EaseOutUniformScaleAsyncCompletesOnceWhenBothAxesArrive) {
  auto awaiting = Await(UIAnimation::EaseOutUniformScaleAsync(rect, 0.0f, 0.2f), scene, resumedAt);
  driver.RunFrame(0.05f);
  EXPECT_NEAR(Scale().x, 1.0f - 0.578125f, Tolerance) << "eased out: 1 - (1 - 0.25)^3";
  EXPECT_NEAR(Scale().y, Scale().x, Tolerance);
  driver.RunFrames(5, 0.05f);
  EXPECT_THAT(resumedAt, ElementsAre(4u));
  EXPECT_EQ(Scale(), (Vector2{0.0f, 0.0f}));
}

// Four frames of 0.05 s pass in the 0.2 s delay, then the 0.3 s move takes six frames of 100 / 6
// each. The task counts the delay too, hence frame 10.
TEST_F(Shortcuts, PositionAsyncWaitsItsDelayThenMovesBothAxesAndCompletesAtTheEnd) {
  auto awaiting =
      Await(UIAnimation::PositionAsync(rect, {100.0f, 50.0f}, 0.3f, 0.2f), scene, resumedAt);
  EXPECT_THAT(Record(10, 0.05f, [&] { return X(); }),
              Pointwise(NearlyEqual(),
                        Floats{0, 0, 0, 0, 100.f / 6, 200.f / 6, 50, 400.f / 6, 500.f / 6, 100}));
  EXPECT_NEAR(Y(), 50.0f, Tolerance);
  EXPECT_THAT(resumedAt, ElementsAre(10u)) << "0.5 s";
}

// A task completes only through its animation's finish, so code awaiting one of these stays
// suspended.
TEST_F(Shortcuts, AnAwaitedAnimationThatNeverFinishesLeavesItsTaskIncomplete) {
  // Removed without finishing, and replaced by a later request of the same type.
  auto removed = UIAnimation::AlphaAsync(object, 1.0f, 0.0f, 0.2f);
  driver.RunFrame(0.05f);
  UIAnimation::DestroyAllAnimations(object);
  driver.RunFrames(6, 0.05f);
  EXPECT_FALSE(removed.IsCompleted());

  auto replaced = UIAnimation::PositionYAsync(rect, 10.0f, 0.2f);
  // Takes over the component of the request above along with its finish callback, so only this
  // task can complete.
  auto later = UIAnimation::PositionYAsync(rect, 20.0f, 0.1f);
  driver.RunFrames(6, 0.05f);
  EXPECT_FALSE(replaced.IsCompleted());
  EXPECT_TRUE(later.IsCompleted());
  EXPECT_NEAR(Y(), 20.0f, Tolerance);
}

// The second request sets the colours and duration again but leaves `style` and the finish
// callback alone. Halfway through, the eased-in value is 0.5^3 = 0.125, and the task from the
// first request still completes.
TEST_F(Shortcuts, AColorRequestKeepsTheStyleAndCallbackOfTheAnimationItReuses) {
  auto& graphic = object.AddComponent<Graphic>();
  auto awaited = UIAnimation::ColorAsync(graphic, Color::Black(), Color::White(), 0.2f);
  UIAnimation::GetAnimation(object, UIAnimation::Type::Color)->style = UIAnimation::Style::EaseIn;
  UIAnimation::Color(graphic, Color::Black(), Color::White(), 0.2f).Play();
  driver.RunFrames(2, 0.05f);
  EXPECT_NEAR(graphic.GetColor().g, 0.125f, Tolerance);
  driver.RunFrames(3, 0.05f);
  EXPECT_TRUE(awaited.IsCompleted());
}

TEST_F(Shortcuts, AColorFadeToAColourStartsFromTheColourTheGraphicHasWhenItPlays) {
  auto& graphic = object.AddComponent<Graphic>();
  auto& fade = UIAnimation::Color(graphic, Color::Black(), 0.2f);
  // Changed between the request and its start: the start reads it then.
  graphic.SetColor({0.2f, 0.4f, 0.6f, 0.6f});
  fade.Play();
  driver.RunFrames(2, 0.05f);
  const Color half = graphic.GetColor();
  EXPECT_NEAR(half.r, 0.1f, Tolerance);
  EXPECT_NEAR(half.g, 0.2f, Tolerance);
  EXPECT_NEAR(half.b, 0.3f, Tolerance);
  EXPECT_NEAR(half.a, 0.8f, Tolerance);
  driver.RunFrames(2, 0.05f);
  EXPECT_EQ(graphic.GetColor(), Color::Black());
}

TEST(UiObjectExtension, WriteTheLayoutAndTransformAsDocumented) {
  Scene scene;
  UiObject& object = scene.CreateObject("Tile");
  object.SetLocalScale({1.0f, 1.0f, 3.0f});
  // The uniform scale covers x and y only; z is put to 1, whatever it was.
  UiObjectExtensions::SetUniformScale(object, 2.0f);
  EXPECT_EQ(object.LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
  EXPECT_NE(object.GetLayoutRect(), nullptr) << "the layout rectangle is attached on the way";

  // The third component is dropped: an anchored position is two-dimensional and reads back with z
  // = 0.
  UiObjectExtensions::SetAnchoredPosition(object, {5.0f, 6.0f, 7.0f});
  EXPECT_EQ(UiObjectExtensions::GetAnchoredPosition(object), (Vector3{5.0f, 6.0f, 0.0f}));
  UiObjectExtensions::SetAnchoredX(object, 1.0f);
  UiObjectExtensions::SetAnchoredY(object, 2.0f);
  EXPECT_EQ(object.GetLayoutRect()->AnchoredPosition(), (Vector2{1.0f, 2.0f}));

  UiObjectExtensions::SetDimensions(object, 30.0f, 40.0f);
  UiObjectExtensions::SetWidth(object, 10.0f);
  EXPECT_EQ(UiObjectExtensions::GetDimensions(object), (Vector2{10.0f, 40.0f}));
  EXPECT_EQ(UiObjectExtensions::GetHeight(object), 40.0f);

  // Setting one local coordinate keeps the other; the x of 1 comes from the anchored x written
  // above.
  UiObjectExtensions::SetLocalY(object, 9.0f);
  EXPECT_EQ(UiObjectExtensions::GetLocalPosition(object).y, 9.0f);
  EXPECT_EQ(UiObjectExtensions::GetLocalPosition(object).x, 1.0f);
}

// Reading alpha is not free of side effects: it attaches a group that blocks input, and a later
// SetAlpha reuses that group instead of adding a second.
TEST(UiObjectExtension, GetAlphaOnAnObjectWithoutAGroupReadsOneAndKeepsANewGroup) {
  Scene scene;
  UiObject& object = scene.CreateObject("Tile");
  EXPECT_EQ(UiObjectExtensions::GetAlpha(object), 1.0f);
  auto* group = object.GetComponent<GroupAlpha>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->BlocksPointerInput());
  UiObjectExtensions::SetAlpha(object, 0.3f);
  EXPECT_EQ(object.GetComponents<GroupAlpha>().size(), 1u);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);
}

}  // namespace
