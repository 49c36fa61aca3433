/*
 * Pins down when destroyed objects and components really go away. Destroy marks its target and the
 * scene frees it in a flush at the end of Step, so callbacks running in between can still use it.
 * The fixture puts two recorders on a child object; their onFrame and onDestroy hooks act on the
 * others in the middle of a step. The journal gives the order of the lifecycle calls, and handles
 * tell whether a thing is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/Recorder.h"

using namespace Quorlane::Engine;
using Quorlane::Engine::Testing::Recorder;
using Journal = std::vector<std::string>;

namespace {

constexpr float Frame = 0.05f;

// A parent with a child that carries two recorders; the first can act on the others.
class Destruction : public ::testing::Test {
 protected:
  Destruction()
      : parent(scene.CreateObject("Row")),
        child(scene.CreateObject("Cell", &parent)),
        actor(child.AddComponent<Recorder>(journal, "actor")),
        sibling(child.AddComponent<Recorder>(journal, "sibling")) {
    // The step gets the recorders past their first frame, and the clear drops what setup wrote, so
    // a test starts from an empty journal.
    scene.Step(Frame);
    journal.clear();
  }

  Journal journal;  // outlives the scene, whose teardown still writes to it
  Scene scene;
  UiObject& parent;
  UiObject& child;
  Recorder& actor;
  Recorder& sibling;
};

TEST_F(Destruction, ASiblingAndTheOwnParentDestroyedMidFrameStayReadableUntilTheFlush) {
  // Taken while everything is alive: after the flush the fixture's references dangle, and just the
  // handles may still be asked.
  Handle<UiObject> parentHandle(parent), childHandle(child);
  Handle<Recorder> siblingHandle(sibling), actorHandle(actor);
  UiObject& watcherObject = scene.CreateObject("Watcher");
  auto& watcher = watcherObject.AddComponent<Recorder>(journal, "watcher");
  scene.Step(Frame);
  journal.clear();

  bool readableLater = false;
  actor.onFrame = [&](Recorder& self) {
    self.GetComponent<Recorder>();  // touch
    sibling.Destroy();
    self.Object().Parent()->Destroy();
    // Still here for the rest of the frame.
    EXPECT_EQ(self.Object().Parent()->Name(), "Row");
    EXPECT_EQ(sibling.Tag(), "sibling");
  };
  watcher.onFrame = [&](Recorder&) {
    // The watcher runs after the actor in the same frame. It finds the parent marked for
    // destruction but still linked to its child, and the child still listing both recorders.
    readableLater = parentHandle.IsAlive() && siblingHandle.IsAlive() &&
                    parent.IsDestroyRequested() && parent.Find("Cell") == &child &&
                    child.GetComponents<Recorder>().size() == 2;
  };
  scene.Step(Frame);

  EXPECT_TRUE(readableLater);
  // The sibling got no step after the request; both go out through deactivate and destroy.
  const Journal expected{"actor:frame",     "watcher:frame",    "sibling:deactivate",
                         "sibling:destroy", "actor:deactivate", "actor:destroy"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(parentHandle.IsAlive());
  EXPECT_FALSE(childHandle.IsAlive());
  EXPECT_FALSE(siblingHandle.IsAlive());
  EXPECT_EQ(actorHandle.Get(), nullptr);
  EXPECT_EQ(scene.Find("Row"), nullptr);
  // The one object left is the watcher's.
  EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(Destruction, RepeatedAndOverlappingRequestsFreeEachThingOnce) {
  Handle<UiObject> childHandle(child);
  // The sibling is requested twice by itself and again through its object and that object's
  // parent, yet the journal may hold a single destroy entry for it.
  sibling.Destroy();
  sibling.Destroy();
  child.Destroy();
  parent.Destroy();
  child.Destroy();
  scene.Step(Frame);
  EXPECT_FALSE(childHandle.IsAlive());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "sibling:destroy"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "actor:destroy"), 1);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(Destruction, ADestroyCallbackMayDestroyMoreInTheSameFlush) {
  UiObject& other = scene.CreateObject("Other");
  Handle<UiObject> otherHandle(other);
  // This runs while the flush is already at work, so the flush has to pick up requests that arrive
  // during it and not leave them for the next step.
  actor.onDestroy = [&other](Recorder&) { other.Destroy(); };
  actor.Destroy();
  scene.Step(Frame);
  EXPECT_FALSE(otherHandle.IsAlive());
  EXPECT_TRUE(Handle<Recorder>(sibling).IsAlive());
}

TEST_F(Destruction, ARemovedComponentLeavesItsObjectAndItsSlotIsNotReused) {
  Handle<Recorder> old(sibling);
  sibling.Destroy();
  scene.Step(Frame);
  auto& replacement = child.AddComponent<Recorder>(journal, "new");
  EXPECT_FALSE(old.IsAlive());
  // The handles must differ even if the new recorder sits where the old one was, or the old handle
  // would come alive again on a stranger.
  EXPECT_NE(Handle<Recorder>(replacement), old);
  EXPECT_EQ(child.GetComponents<Recorder>().size(), 2u);
  EXPECT_EQ(child.GetComponent<Recorder>(), &actor);
}

TEST_F(Destruction, AnObjectCreatedUnderADyingParentGoesWithIt) {
  // A marked parent still accepts children until the flush. The late recorder is then freed
  // without ever having been created, so its journal has no create entry.
  parent.Destroy();
  UiObject& late = scene.CreateObject("Late", &parent);
  late.AddComponent<Recorder>(journal, "late");
  Handle<UiObject> lateHandle(late);
  scene.Step(Frame);
  EXPECT_FALSE(lateHandle.IsAlive());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:create"), 0);
}

TEST_F(Destruction, TheSceneFreesEverythingItOwns) {
  // The child is a mere starting value; the handle is declared out here so that it outlives the
  // inner scene.
  Handle<UiObject> childHandle(child);
  {
    Scene other;
    UiObject& object = other.CreateObject("Temporary");
    object.AddComponent<Recorder>(journal, "temporary");
    childHandle = Handle<UiObject>(object);
  }
  EXPECT_FALSE(childHandle.IsAlive());
  // The inner scene is never stepped, so this entry comes from its destructor at the end of the
  // block.
  EXPECT_EQ(journal.back(), "temporary:destroy");
}

}  // namespace
