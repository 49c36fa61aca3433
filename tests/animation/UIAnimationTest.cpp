/*
 * Checks the timing, easing, looping, reuse and clean-up of single UIAnimation components, and the
 * curve they can follow. The pattern is to configure an animation, play it and read the animated
 * property after frames of fixed length. Animations made by the static factories are shared per
 * type and remove themselves on finishing, while those added with AddComponent stay, so the two
 * kinds are set up and checked differently. With frames of 0.05 s and a duration of 0.2 s, a
 * linear pass moves a quarter of its range each frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "animation/AnimationCurve.h"
#include "animation/UIAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "tests/animation/TweenFixture.h"

using namespace Quorlane::Engine;
using Quorlane::Libraries::Color;
using Quorlane::Libraries::Animation::AnimationCurve;
using Quorlane::Libraries::Animation::UIAnimation;
using Quorlane::Libraries::Animation::Testing::Floats;
using Quorlane::Libraries::Animation::Testing::NearlyEqual;
using Quorlane::Libraries::Animation::Testing::Tolerance;
using Quorlane::Libraries::Animation::Testing::TweenFixture;
using ::testing::ElementsAre;
using ::testing::Pointwise;

namespace {

class Tween : public TweenFixture {};

// A frame that overshoots is clamped: three frames of 0.07 s make 0.21 s, yet the last write is
// 100, not 105. The frames after the end show that the value is left alone.
TEST_F(Tween, APassWritesOncePerFrameAndEndsOnTheFrameThatReachesItsDuration) {
  struct Case {
    float frameTime;
    std::vector<float> writes;
    std::uint64_t endFrame;
  };
  const Case cases[] = {{0.05f, {25, 50, 75, 100, 100}, 4}, {0.07f, {35, 70, 100, 100, 100}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    Scene local;
    HeadlessDriver localDriver(local);
    auto& layout = local.CreateObject("Tile").AddComponent<LayoutRect>();
    // A value outside the animated range, so any early write by Play() would be noticed.
    layout.SetAnchoredPosition({-1.0f, 0.0f});
    std::uint64_t finishedAt = 0;
    auto& animation = UIAnimation::PositionX(layout, 0.0f, 100.0f, 0.2f);
    animation.OnAnimationFinished = [&](UiObject&) { finishedAt = local.GetTime().FrameCount(); };
    animation.Play();
    EXPECT_EQ(layout.AnchoredPosition().x, -1.0f) << "Play() writes nothing";

    std::vector<float> writes;
    for (int i = 0; i < 5; ++i) {
      localDriver.RunFrame(c.frameTime);
      writes.push_back(layout.AnchoredPosition().x);
    }
    EXPECT_THAT(writes, Pointwise(NearlyEqual(), c.writes));
    EXPECT_EQ(finishedAt, c.endFrame);
    EXPECT_EQ(UIAnimation::GetAnimation(layout.Object(), UIAnimation::Type::PositionX), nullptr)
        << "a run-time animation removes itself";
  }
}

// Even when a zero duration writes its end value at Play(), finishing waits for the first frame,
// so the callback is not run from within Play().
TEST_F(Tween, StartOnFirstFrameWritesTheValueForTimeZeroAtPlay) {
  struct Case {
    float duration;
    bool startOnFirstFrame;
    float afterPlay;
    float afterFirstFrame;
  };
  // -1 is the untouched start; a zero duration is already at its end at time 0.
  const Case cases[] = {
      {0.0f, false, -1, 100}, {0.0f, true, 100, 100}, {0.2f, false, -1, 25}, {0.2f, true, 0, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " " << c.startOnFirstFrame);
    rect.SetAnchoredPosition({-1.0f, 0.0f});
    int finished = 0;
    auto& animation = Anim::PositionX(rect, 0.0f, 100.0f, c.duration);
    animation.startOnFirstFrame = c.startOnFirstFrame;
    animation.OnAnimationFinished = [&](UiObject&) { ++finished; };
    animation.Play();
    EXPECT_FLOAT_EQ(X(), c.afterPlay);
    driver.RunFrame(0.05f);
    EXPECT_FLOAT_EQ(X(), c.afterFirstFrame);
    EXPECT_EQ(finished, c.duration == 0.0f ? 1 : 0) << "a zero duration ends on the first frame";
    // Lets the 0.2 s cases finish and remove their component; otherwise the next case would get it
    // back with its old settings.
    driver.RunFrames(4, 0.05f);
  }
}

// At half time, easing in gives 0.5^3 = 0.125 and easing out 1 - 0.5^3 = 0.875 of the range.
// Whatever the style, the pass ends exactly on its end value.
TEST_F(Tween, EachStyleEasesTheHalfwayPoint) {
  struct Case {
    UIAnimation::Style style;
    float halfway;
  };
  const Case cases[] = {
      {Anim::Style::Linear, 50.0f}, {Anim::Style::EaseIn, 12.5f}, {Anim::Style::EaseOut, 87.5f}};
  for (const Case& c : cases) {
    auto& animation = Anim::PositionX(rect, 0.0f, 100.0f, 0.2f);
    animation.style = c.style;
    animation.Play();
    driver.RunFrames(2, 0.05f);
    EXPECT_NEAR(X(), c.halfway, Tolerance) << static_cast<int>(c.style);
    driver.RunFrames(2, 0.05f);
    EXPECT_FLOAT_EQ(X(), 100.0f);
  }
}

// Both requests return the same component, so assigning the second callback overwrites the first.
// The pass follows the new settings from time zero: 50 over 0.1 s gives 25 and then 50, with
// nothing left of the 0.4 s request.
TEST_F(Tween, ASecondRequestOfOneTypeReconfiguresTheFirstAndOnlyItsCallbackRuns) {
  std::vector<std::string> calls;
  auto& first = Anim::PositionX(rect, 0.0f, 100.0f, 0.4f);
  first.OnAnimationFinished = [&](UiObject&) { calls.push_back("first"); };
  first.Play();
  auto& second = Anim::PositionX(rect, 0.0f, 50.0f, 0.1f);
  second.OnAnimationFinished = [&](UiObject& target) { calls.push_back(target.Name()); };
  second.Play();

  EXPECT_EQ(&first, &second);
  EXPECT_EQ(object.GetComponents<UIAnimation>().size(), 1u);
  EXPECT_THAT(Record(3, 0.05f, [&] { return X(); }), Pointwise(NearlyEqual(), Floats{25, 50, 50}));
  EXPECT_THAT(calls, ElementsAre("Panel"));
}

// Reuse goes by type, so the two axes get a component each. The shorter one ends on frame 2 and
// must take neither the other component nor its own final value with it.
TEST_F(Tween, PositionXAndPositionYAreIndependentComponents) {
  Anim::PositionX(rect, 0.0f, 100.0f, 0.2f).Play();
  Anim::PositionY(rect, 0.0f, 10.0f, 0.1f).Play();
  EXPECT_EQ(object.GetComponents<UIAnimation>().size(), 2u);
  driver.RunFrames(2, 0.05f);
  EXPECT_NEAR(X(), 50.0f, Tolerance);
  EXPECT_NEAR(Y(), 10.0f, Tolerance);
  EXPECT_EQ(object.GetComponents<UIAnimation>().size(), 1u) << "y ended and removed itself";
  driver.RunFrames(2, 0.05f);
  EXPECT_NEAR(X(), 100.0f, Tolerance);
  EXPECT_NEAR(Y(), 10.0f, Tolerance);
}

// With a 0.1 s delay and a 0.2 s pass, the record reads two frames waiting at 0, four rising to 1,
// two waiting at 1, four falling to 0, two waiting again, and the first step of the next rise.
TEST_F(Tween, AReverseLoopSwapsEndsAndWaitsItsDelayOnEveryPass) {
  auto& animation = object.AddComponent<UIAnimation>();
  animation.loopType = Anim::LoopType::Reverse;
  animation.SetValues(0.0f, 1.0f);
  animation.duration = 0.2f;
  animation.startDelay = 0.1f;
  int finished = 0;
  animation.OnAnimationFinished = [&](UiObject&) { ++finished; };
  animation.Play();

  EXPECT_THAT(Record(15, 0.05f, [&] { return X(); }),
              Pointwise(NearlyEqual(),
                        Floats{0, 0, .25f, .5f, .75f, 1, 1, 1, .75f, .5f, .25f, 0, 0, 0, .25f}));
  EXPECT_EQ(finished, 0) << "a loop never calls back";
  EXPECT_FALSE(animation.IsDestroyRequested());
}

// The first Stop() comes while the delay is still pending and has no effect on it: after two
// frames of waiting the animation moves to 25 and 50. The second comes during the pass and freezes
// the value at 50 without running the callback.
TEST_F(Tween, StopHaltsWithoutWritingButDoesNotCancelADelayedStart) {
  auto& animation = Anim::PositionX(rect, 0.0f, 100.0f, 0.2f);
  int finished = 0;
  animation.OnAnimationFinished = [&](UiObject&) { ++finished; };
  animation.startDelay = 0.1f;
  animation.Play();
  animation.Stop();
  EXPECT_THAT(Record(4, 0.05f, [&] { return X(); }),
              Pointwise(NearlyEqual(), Floats{0, 0, 25, 50}));

  animation.Stop();
  driver.RunFrames(6, 0.05f);
  EXPECT_NEAR(X(), 50.0f, Tolerance);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(animation.IsDestroyRequested()) << "a stopped animation stays";
}

// The curve gives 0.6 at half time and 1.2 at the end. The number follows it past its target to
// 120, whereas the colour channels stop at 1 and the result is plain white.
TEST_F(Tween, ACustomCurveOvershootsNumbersButClampsColours) {
  const AnimationCurve rising{{0.0f, 0.0f}, {1.0f, 1.2f}};
  auto& graphic = object.AddComponent<Graphic>();
  auto& colour = object.AddComponent<UIAnimation>();
  colour.type = Anim::Type::Color;
  colour.SetColors(Color::Black(), Color::White());
  auto& number = object.AddComponent<UIAnimation>();
  number.SetValues(0.0f, 100.0f);
  for (UIAnimation* animation : {&colour, &number}) {
    animation->style = Anim::Style::Custom;
    animation->animationCurve = rising;
    animation->duration = 0.2f;
    animation->Play();
  }

  driver.RunFrames(2, 0.05f);
  EXPECT_NEAR(graphic.GetColor().r, 0.6f, Tolerance);
  EXPECT_NEAR(X(), 60.0f, Tolerance);
  driver.RunFrames(2, 0.05f);
  EXPECT_EQ(graphic.GetColor(), Color::White());
  EXPECT_NEAR(X(), 120.0f, Tolerance);
}

// Keys are kept in time order whatever the order of adding. At 0.25 the value lies halfway between
// the keys (0, 0) and (0.5, 2), so it is 1; before the first and after the last key, that key's
// value holds.
TEST(AnimationCurve, InterpolatesBetweenKeysAndHoldsTheEndsOutside) {
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f) << "no keys";
  curve.AddKey(1.0f, 0.0f);  // added out of order on purpose
  curve.AddKey(0.0f, 0.0f);
  curve.AddKey(0.5f, 2.0f);
  struct Case {
    float time;
    float value;
  };
  const Case cases[] = {{-1.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 2.0f}, {0.75f, 1.0f}, {3.0f, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
}

// The group exists only for the length of the animation. Once it is removed, the effective alpha
// is 1 again although the fade ended at 0, so a caller that needs the object to stay invisible
// must attach a group beforehand.
TEST_F(Tween, AnAlphaAnimationRemovesTheGroupAlphaItAttached) {
  Anim::Alpha(object, 1.0f, 0.0f, 0.1f).Play();
  auto* group = object.GetComponent<GroupAlpha>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->BlocksPointerInput()) << "a fading object lets input pass";
  driver.RunFrame(0.05f);
  EXPECT_NEAR(GroupAlpha::EffectiveAlpha(object), 0.5f, Tolerance);
  driver.RunFrame(0.05f);
  EXPECT_EQ(object.GetComponent<GroupAlpha>(), nullptr);
  EXPECT_EQ(GroupAlpha::EffectiveAlpha(object), 1.0f);
}

// The animation takes away only a group it attached itself. This one keeps the final alpha of 0
// and, at the end, blocks input as it did at the start.
TEST_F(Tween, AnAlphaAnimationKeepsAGroupAlphaThatWasAlreadyThere) {
  auto& group = object.AddComponent<GroupAlpha>();
  Anim::Alpha(object, 1.0f, 0.0f, 0.1f).Play();
  driver.RunFrames(3, 0.05f);
  EXPECT_EQ(object.GetComponent<GroupAlpha>(), &group);
  EXPECT_TRUE(group.BlocksPointerInput());
  EXPECT_EQ(group.Alpha(), 0.0f);
}

// The first fade ends on frame 2 and its callback asks for a fade from 0 to 0.5. Frame 3 is
// halfway through that one, so 0.25 must show; a value written to the group being removed would be
// lost with it.
TEST_F(Tween, AFadeRequestedAsTheLastFadeEndsDoesNotWriteIntoItsDyingGroup) {
  Anim::Alpha(object, 1.0f, 0.0f, 0.1f).OnAnimationFinished = [](UiObject& target) {
    Anim::Alpha(target, 0.0f, 0.5f, 0.1f).Play();
  };
  // Plays the animation configured above, fetched again by type because that statement kept no
  // reference to it.
  Anim::GetAnimation(object, Anim::Type::Alpha)->Play();
  driver.RunFrames(3, 0.05f);
  EXPECT_NEAR(GroupAlpha::EffectiveAlpha(object), 0.25f, Tolerance);
}

// The error must appear exactly once over the two frames, so the check is made by Play() and not
// repeated on each update.
TEST_F(Tween, AMissingComponentIsLoggedAndNothingPlays) {
  struct Case {
    UIAnimation::Type type;
    const char* kind;
  };
  const Case cases[] = {{Anim::Type::PositionY, "layout rectangle"},
                        {Anim::Type::Height, "layout rectangle"},
                        {Anim::Type::Color, "graphic"}};
  for (const Case& c : cases) {
    log.Clear();
    UiObject& bare = scene.CreateObject("Bare");
    auto& animation = bare.AddComponent<UIAnimation>();
    animation.type = c.type;
    animation.SetValues(0.0f, 5.0f);
    // Short enough that an animation wrongly started would finish, and call back, within the two
    // frames below.
    animation.duration = 0.05f;
    int finished = 0;
    animation.OnAnimationFinished = [&](UiObject&) { ++finished; };
    animation.Play();
    driver.RunFrames(2, 0.05f);

    const std::string expected = std::string("[UIAnimation] Cannot play an animation of type ") +
                                 std::string(UIAnimation::TypeName(c.type)) +
                                 " on object 'Bare': it has no " + c.kind + ".";
    EXPECT_THAT(log.Errors(), ElementsAre(expected));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(finished, 0);
    bare.Destroy();
  }
}

// Asking with std::nullopt selects the animations that have no id, not all of them. Stopping by id
// after one frame holds x at 25 through four more, and playing by id again carries it to 100.
TEST_F(Tween, PlacedAnimationsAreFoundPlayedAndStoppedById) {
  auto& intro = object.AddComponent<UIAnimation>();
  intro.id = "intro";
  intro.SetValues(0.0f, 100.0f);
  intro.duration = 0.2f;
  auto& unnamed = object.AddComponent<UIAnimation>();
  unnamed.type = Anim::Type::ScaleX;
  unnamed.SetValues(1.0f, 2.0f);
  unnamed.duration = 0.2f;

  EXPECT_THAT(Anim::GetAnimationsById(object, "intro"), ElementsAre(&intro));
  EXPECT_THAT(Anim::GetAnimationsById(object, std::nullopt), ElementsAre(&unnamed));
  EXPECT_TRUE(Anim::GetAnimationsById(object, "Intro").empty()) << "ids are case-sensitive";
  EXPECT_EQ(Anim::GetAnimation(object, Anim::Type::ScaleX), &unnamed);

  Anim::PlayAllById(object, "intro");
  EXPECT_TRUE(intro.IsPlaying());
  EXPECT_FALSE(unnamed.IsPlaying());
  driver.RunFrame(0.05f);
  Anim::StopAllById(object, "intro");
  driver.RunFrames(4, 0.05f);
  EXPECT_NEAR(X(), 25.0f, Tolerance);

  Anim::PlayAllById(object, "intro");
  driver.RunFrames(4, 0.05f);
  EXPECT_NEAR(X(), 100.0f, Tolerance);
  EXPECT_FALSE(intro.IsDestroyRequested()) << "a placed animation is kept when it finishes";
}

// By the time the callback runs, the finished component counts as destroyed, so the request inside
// it must not be given that one. The new component plays its own 10 to 20 on the following frame.
TEST_F(Tween, ACallbackRunsAfterTheRemovalWasRequestedAndAReRequestGetsANewComponent) {
  UIAnimation* first = &Anim::PositionX(rect, 0.0f, 10.0f, 0.05f);
  UIAnimation* second = nullptr;
  first->OnAnimationFinished = [&](UiObject&) {
    EXPECT_TRUE(first->IsDestroyed());
    second = &Anim::PositionX(rect, 10.0f, 20.0f, 0.05f);
    second->Play();
  };
  first->Play();
  driver.RunFrame(0.05f);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  driver.RunFrame(0.05f);
  EXPECT_NEAR(X(), 20.0f, Tolerance);
}

// A running animation freezes at 25 while its object is inactive and goes on to 50 afterwards,
// without catching up on the three missed frames.
TEST_F(Tween, AnInactiveObjectNeitherAdvancesNorBeginsADelayedStart) {
  Anim::PositionX(rect, 0.0f, 100.0f, 0.2f).Play();
  driver.RunFrame(0.05f);
  object.SetActive(false);
  driver.RunFrames(3, 0.05f);
  EXPECT_NEAR(X(), 25.0f, Tolerance);
  object.SetActive(true);
  driver.RunFrame(0.05f);
  EXPECT_NEAR(X(), 50.0f, Tolerance) << "it keeps its state while inactive";

  auto& delayed = Anim::PositionY(rect, 0.0f, 100.0f, 0.2f);
  delayed.startDelay = 0.05f;
  object.SetActive(false);
  // Playing with a delay on an inactive object starts no wait, and activating the object later
  // does not make up for it: after 0.2 s, four times the delay, y is still 0.
  delayed.Play();
  object.SetActive(true);
  driver.RunFrames(4, 0.05f);
  EXPECT_EQ(Y(), 0.0f);
  EXPECT_FALSE(delayed.IsPlaying());
}

}  // namespace
