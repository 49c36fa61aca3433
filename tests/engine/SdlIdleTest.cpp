/*
 * Checks that a screen at rest costs no frames, and that changes, tweens and timed waits bring
 * frames back when they are needed. The fixture settles a small scene; the tests then disturb it
 * and ask the pacer whether to draw and how many milliseconds to wait before the next step.
 * StepOnce ties scene, pacer and target together, so a question asked before it concerns the
 * change just made, and one asked after it concerns what that frame left behind.
 */
#include <gtest/gtest.h>

#include "animation/UIAnimation.h"
#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/Task.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;
using namespace Quorlane::Engine::Sdl;
using Quorlane::Libraries::Animation::UIAnimation;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int FrameMilliseconds = 16;

// The handle is taken by value, so the coroutine keeps its own copy while suspended. It is
// resolved after the wait because the label may be destroyed during those 500 ms.
Task<void> WaitThenShow(Handle<TextElement> label) {
  co_await Delay(500);
  if (TextElement* text = label.Get())
    text->SetText("shown");
}

Headless::HeadlessPlatform::Settings PlatformSettings() {
  Headless::HeadlessPlatform::Settings settings;
  settings.application.dataFolder = std::filesystem::temp_directory_path() / "glimmer-sdl-idle";
  return settings;
}

// A small screen: a panel with an image and a label, brought to rest (first frames run,
// the frame drawn). Frames are stepped and drawn as the desktop loop does.
class IdleSignal : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: the scene before the objects made from it,
  // and the pacer before this body runs, so Settle can use it.
  IdleSignal()
      : platform(PlatformSettings()),
        target(108, 192),
        panel(scene.CreateObject("Panel")),
        label(scene.CreateObject("Label", &panel)),
        text(label.AddComponent<TextElement>()) {
    panel.AddComponent<LayoutRect>().SetSizeDelta({400.0f, 200.0f});
    panel.AddComponent<ImageElement>();
    label.AddComponent<LayoutRect>();
    text.SetText("rest");
    Settle();
  }

  // Runs frames as the desktop loop would while it has work, drawing when told.
  void Settle() {
    for (int i = 0; i < 5; ++i)
      StepOnce();
  }

  void StepOnce(float frameTime = Frame) {
    // The draw decision follows the step so that it sees what the step changed. FrameDone comes
    // last because it is told whether this frame was drawn.
    scene.Step(frameTime);
    drew = pacer.ShouldDraw(scene);
    if (drew)
      target.Draw(scene);
    pacer.FrameDone(scene, drew);
  }

  Headless::HeadlessPlatform platform;
  OffscreenTarget target;
  Scene scene;
  UiObject& panel;
  UiObject& label;
  TextElement& text;
  FramePacer pacer;
  bool drew = false;
};

TEST_F(IdleSignal, AScreenAtRestNeitherStepsNorDraws) {
  EXPECT_EQ(scene.SecondsUntilWork(), std::nullopt);
  EXPECT_FALSE(pacer.ShouldDraw(scene));
  EXPECT_EQ(pacer.WaitBeforeStep(scene, FrameMilliseconds), FramePacer::Forever);

  // Setting what is already there is no change.
  text.SetText("rest");
  panel.GetLayoutRect()->SetSizeDelta({400.0f, 200.0f});
  panel.SetLocalScale({1.0f, 1.0f, 1.0f});
  EXPECT_FALSE(pacer.ShouldDraw(scene));
}

TEST_F(IdleSignal, EachKindOfChangeAsksForOneFrame) {
  // The order of the entries matters: "opacity" needs the GroupAlpha added just before it, and
  // "destruction" looks up the object that "order" created. The label stays inactive from
  // "activity" onwards, so changes to it belong earlier.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"text", [&] { text.SetText("moved"); }},
      {"tint",
       [&] {
         text.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
       }},
      {"position",
       [&] {
         panel.GetLayoutRect()->SetAnchoredPosition({5.0f, 0.0f});
       }},
      {"scale",
       [&] {
         label.SetLocalScale({2.0f, 2.0f, 1.0f});
       }},
      {"group opacity", [&] { panel.AddComponent<GroupAlpha>(); }},
      {"opacity", [&] { panel.GetComponent<GroupAlpha>()->SetAlpha(0.5f); }},
      {"activity", [&] { label.SetActive(false); }},
      {"order", [&] { scene.CreateObject("Other", &panel).SetAsFirstSibling(); }},
      {"destruction", [&] { panel.Find("Other")->Destroy(); }},
  };
  for (const auto& [name, change] : changes) {
    change();
    EXPECT_TRUE(pacer.ShouldDraw(scene)) << name;
    EXPECT_EQ(pacer.WaitBeforeStep(scene, FrameMilliseconds), 0) << name;
    StepOnce();
    EXPECT_TRUE(drew) << name;
    // A second step without a change must not draw, which also returns the screen to rest for the
    // next entry.
    StepOnce();
    EXPECT_FALSE(drew) << name << ": one frame is enough";
  }
}

TEST_F(IdleSignal, APlayingTweenKeepsFramesComingUntilItEnds) {
  auto& layout = *panel.GetLayoutRect();
  UIAnimation::PositionX(layout, 0.0f, 300.0f, 0.5f).Play();
  int drawn = 0;
  // The limit of 60 frames ends the loop if the tween never comes to rest. Half a second at 60
  // steps a second is about 30 drawn frames, and the bounds below allow for the first and last.
  for (int i = 0; i < 60 && pacer.WaitBeforeStep(scene, FrameMilliseconds) != FramePacer::Forever;
       ++i) {
    StepOnce();
    drawn += drew ? 1 : 0;
  }
  EXPECT_GE(drawn, 29) << "every frame of the half second moves";
  EXPECT_LE(drawn, 33);
  EXPECT_FLOAT_EQ(layout.AnchoredPosition().x, 300.0f);
  EXPECT_EQ(pacer.WaitBeforeStep(scene, FrameMilliseconds), FramePacer::Forever) << "at rest again";
}

TEST_F(IdleSignal, APendingDelaySleepsUntilItIsDue) {
  FireAndForget(WaitThenShow(Handle<TextElement>(text)));
  StepOnce();
  // One frame of about 17 ms has passed, so roughly 483 of the 500 ms remain.
  const int wait = pacer.WaitBeforeStep(scene, FrameMilliseconds);
  EXPECT_GT(wait, 400);
  EXPECT_LE(wait, 500);
  EXPECT_FALSE(pacer.ShouldDraw(scene)) << "waiting changes nothing";

  // A single long step covers the whole wait. If the wait were rounded below the time left, the
  // delay would not be due yet and the text would still read "rest".
  StepOnce(static_cast<float>(wait) / 1000.0f);
  EXPECT_EQ(text.Text(), "shown");
  EXPECT_TRUE(drew);
}

TEST_F(IdleSignal, ARoutineWaitCountsAndFrozenTimeWaitsForInput) {
  auto& animation = panel.AddComponent<UIAnimation>();
  animation.type = UIAnimation::Type::PositionX;
  animation.startDelay = 2.0f;
  animation.duration = 0.1f;
  animation.SetValues(0.0f, 10.0f);
  animation.Play();
  StepOnce();
  const auto until = scene.SecondsUntilWork();
  ASSERT_TRUE(until.has_value());
  EXPECT_NEAR(*until, 2.0, 0.05) << "the delayed start is a routine wait";

  // At time scale zero the two seconds never run down, so the same pending start no longer counts
  // as scheduled work.
  scene.GetTime().SetTimeScale(0.0f);
  EXPECT_EQ(scene.SecondsUntilWork(), std::nullopt);
}

}  // namespace
