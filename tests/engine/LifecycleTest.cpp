/*
 * Pins down the order in which components are created, activated, started and stepped, and how
 * activity, reparenting and frame hooks affect it. Recorder components write each callback into a
 * journal, and a test compares that with the expected sequence after calling Step or changing an
 * object. Creation and activation happen immediately; the first-frame and per-frame callbacks come
 * only from Step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/Recorder.h"

using namespace Quorlane::Engine;
using Quorlane::Engine::Testing::Recorder;
using Journal = std::vector<std::string>;

namespace {

constexpr float Frame = 0.05f;

class Lifecycle : public ::testing::Test {
 protected:
  // Empties the journal as it returns it, so each comparison sees only what happened since the
  // previous one.
  Journal Take() { return std::exchange(journal, {}); }

  Journal journal;  // outlives the scene, whose teardown still writes to it
  Scene scene;
};

TEST_F(Lifecycle, CreationRunsAtOnceAndTheFirstFrameStepPrecedesTheFirstFrame) {
  UiObject& object = scene.CreateObject("Panel");
  object.AddComponent<Recorder>(journal, "a");
  object.AddComponent<Recorder>(journal, "b");
  // Component by component: a is active before b exists.
  EXPECT_EQ(Take(), (Journal{"a:create", "a:activate", "b:create", "b:activate"}));

  scene.Step(Frame);
  // The first-frame step is finished for both components before either gets its frame, so a frame
  // callback can rely on its neighbours having started.
  EXPECT_EQ(Take(), (Journal{"a:first", "b:first", "a:frame", "b:frame"}));
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"a:frame", "b:frame"}));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  // The child is active by its own flag but sits under an inactive parent, so even its creation is
  // put off.
  UiObject& parent = scene.CreateObject("Dialog", nullptr, Activation::Inactive);
  UiObject& child = scene.CreateObject("Button", &parent);
  child.AddComponent<Recorder>(journal, "button");
  scene.Step(Frame);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"button:create", "button:activate"}));
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"button:first", "button:frame"}));

  parent.SetActive(false);
  scene.Step(Frame);
  parent.SetActive(true);
  scene.Step(Frame);
  // Creation and the first-frame step happen once in a component's life; switching off and on
  // repeats only the activation callbacks. The step taken while inactive leaves no entry.
  EXPECT_EQ(Take(), (Journal{"button:deactivate", "button:activate", "button:frame"}));
}

TEST_F(Lifecycle, DeactivatedBeforeItsFirstFrameItStartsWhenActiveAgain) {
  UiObject& object = scene.CreateObject("Tile");
  object.AddComponent<Recorder>(journal, "tile");
  object.SetActive(false);
  scene.Step(Frame);
  scene.Step(Frame);
  // Discards the creation, activation and deactivation entries. The two steps above must not have
  // used up the pending first-frame callback.
  Take();
  object.SetActive(true);
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"tile:activate", "tile:first", "tile:frame"}));
}

TEST_F(Lifecycle, AComponentAddedDuringAFrameStepStartsOnTheNextStep) {
  UiObject& object = scene.CreateObject("Wheel");
  auto& spawner = object.AddComponent<Recorder>(journal, "spawner");
  spawner.onFrame = [this](Recorder& self) {
    // Adds the component in the first frame only; otherwise each step would add one more.
    if (self.frames == 1)
      self.Object().AddComponent<Recorder>(journal, "late");
  };
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"spawner:create", "spawner:activate", "spawner:first", "spawner:frame",
                             "late:create", "late:activate"}));
  scene.Step(Frame);
  // The late component's first-frame step comes ahead of the spawner's frame, because that phase
  // runs for all waiting components before the frame phase begins.
  EXPECT_EQ(Take(), (Journal{"late:first", "spawner:frame", "late:frame"}));
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryAncestor) {
  UiObject& root = scene.CreateObject("Root");
  UiObject& middle = scene.CreateObject("Middle", &root);
  UiObject& leaf = scene.CreateObject("Leaf", &middle);
  leaf.AddComponent<Recorder>(journal, "leaf");
  Take();

  middle.SetActive(false);
  // The leaf is already inactive through its parent, so this causes no second deactivation.
  root.SetActive(false);
  middle.SetActive(true);  // root still inactive: nothing wakes
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  // Four switches but two entries: callbacks follow changes of the leaf's effective state, not of
  // single flags.
  EXPECT_EQ(Take(), (Journal{"leaf:deactivate", "leaf:activate"}));

  // Moving under an inactive parent deactivates, moving out again reactivates.
  UiObject& hidden = scene.CreateObject("Hidden", nullptr, Activation::Inactive);
  leaf.SetParent(&hidden);
  leaf.SetParent(&root);
  EXPECT_EQ(Take(), (Journal{"leaf:deactivate", "leaf:activate"}));
}

TEST_F(Lifecycle, ACallbackThatDeactivatesItsOwnObjectStopsTheRestOfTheFrame) {
  UiObject& object = scene.CreateObject("Pill");
  auto& first = object.AddComponent<Recorder>(journal, "first");
  object.AddComponent<Recorder>(journal, "second");
  first.onFrame = [](Recorder& self) { self.Object().SetActive(false); };
  scene.Step(Frame);
  // No "second:frame" follows: the second component is on the object just deactivated, so it loses
  // its turn within the same step.
  const Journal expected{"first:create",    "first:activate",   "second:create",
                         "second:activate", "first:first",      "second:first",
                         "first:frame",     "first:deactivate", "second:deactivate"};
  EXPECT_EQ(Take(), expected);
}

// The game writes its save once per frame between these hooks, so a frame opened must be
// closed by the closer it was opened with, even if a step replaces the hooks or throws.
TEST_F(Lifecycle, FrameHooksEncloseEveryPhaseAndTheOpenedFrameIsAlwaysClosed) {
  UiObject& object = scene.CreateObject("Panel");
  Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
  Take();
  scene.SetFrameHooks([this] { journal.push_back("open"); },
                      [this] { journal.push_back("close"); });
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"open", "a:first", "a:frame", "close"}));

  // Replaces both hooks in the middle of a step. The frame is already open, so the earlier "close"
  // still ends it and "other close" stays silent.
  recorder.onFrame = [this](Recorder&) {
    scene.SetFrameHooks({}, [this] { journal.push_back("other close"); });
  };
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"open", "a:frame", "close"}));
  // The opening hook is now empty. With no frame opened, the closing hook that is set is not
  // called either.
  scene.Step(Frame);
  EXPECT_EQ(Take(), (Journal{"a:frame"})) << "no frame opened, none closed";

  scene.SetFrameHooks([this] { journal.push_back("open"); },
                      [this] { journal.push_back("close"); });
  recorder.onFrame = [](Recorder&) { throw std::runtime_error("step failed"); };
  // The exception reaches the caller, but only after the frame has been closed, as the next check
  // shows.
  EXPECT_THROW(scene.Step(Frame), std::runtime_error);
  EXPECT_EQ(Take(), (Journal{"open", "a:frame", "close"}));
  recorder.onFrame = {};
}

}  // namespace
