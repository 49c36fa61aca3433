/*
 * Checks that animations let go of an object that is destroyed while they run. One test destroys
 * the target from outside with several kinds of animation under way, the other from the finish
 * callback of one of its own animations. Both keep stepping frames afterwards, since a stale
 * access would show up only then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animation/UIAnimation.h"
#include "engine/async/Task.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/support/Host.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::Animation::UIAnimation;
using Quorlane::Testing::Host;

namespace {

// Awaits a move of `tile` and then writes to it: it must never resume once the tile is gone.
Task<void> MoveThenMark(Handle<LayoutRect> tile, bool& resumed) {
  // The 0.1 s delay and 0.3 s move end at 0.4 s, well after the tile is destroyed in the test
  // below.
  co_await UIAnimation::PositionAsync(*tile, {100.0f, 50.0f}, 0.3f, 0.1f);
  resumed = true;
  tile->SetAnchoredPosition({-1.0f, -1.0f});
}

TEST(TargetDestroyed, TweensDelayRoutinesShakesAndAwaitersStopWithoutTouchingIt) {
  LogCapture log;
  Scene scene;
  HeadlessDriver driver(scene);
  auto& host = scene.CreateObject("Host").AddComponent<Host>();
  UiObject& tile = scene.CreateObject("Tile");
  auto& layout = tile.AddComponent<LayoutRect>();

  UIAnimation::ScaleX(layout, 2.0f, 1.0f).Play();               // playing
  auto& delayed = UIAnimation::RotationZ(layout, 90.0f, 1.0f);  // waiting for its delay
  delayed.startDelay = 0.5f;
  delayed.Play();
  bool shaken = false;
  host.StartRoutine(UIAnimation::ShakeX(layout, 10.0f, 0.03f, 50, [&] { shaken = true; }));
  bool resumed = false;
  Task<void> awaiting = MoveThenMark(layout, resumed);

  // At 0.15 s all four are unfinished: the scale has run 0.15 of 1 s, the rotation is still in its
  // 0.5 s delay, the shake needs 50 * 0.03 = 1.5 s, and the awaited move has just begun.
  driver.RunFrames(3, 0.05f);
  ASSERT_GT(scene.Routines().LiveCount(), 1u);
  tile.Destroy();
  // Two more seconds, longer than any of them had left, so a survivor would have finished and
  // shown itself.
  driver.RunFrames(40, 0.05f);

  EXPECT_EQ(scene.Routines().LiveCount(), 0u) << "the delay and shake routines ended";
  EXPECT_FALSE(shaken);
  EXPECT_FALSE(resumed);
  EXPECT_FALSE(awaiting.IsCompleted());
  EXPECT_TRUE(log.Errors().empty());
}

// The fade ends on frame 2 and destroys the tile while the 0.2 s move is only half done. The check
// goes through a handle because the `tile` reference is dangling by then.
TEST(TargetDestroyed, AnObjectDestroyedByItsOwnAnimationsCallbackIsFreedCleanly) {
  Scene scene;
  HeadlessDriver driver(scene);
  UiObject& tile = scene.CreateObject("Tile");
  auto& layout = tile.AddComponent<LayoutRect>();
  UIAnimation::FadeOut(tile, 1.0f, 0.1f, [](UiObject& target) { target.Destroy(); });
  UIAnimation::PositionX(layout, 0.0f, 10.0f, 0.2f).Play();
  const Handle<UiObject> handle(tile);
  driver.RunFrames(3, 0.05f);
  EXPECT_FALSE(handle.IsAlive());
}

}  // namespace
