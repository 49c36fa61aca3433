/*
 * Checks when routines resume and what ends them. The tests start small coroutines on a component,
 * step the scene by 0.05 s at a time and compare the frames or counts the coroutines wrote down.
 * Starting a routine on an active object runs it at once up to its first wait, so a counter
 * already stands at one before any step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Routine.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/Recorder.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using Quorlane::Engine::Testing::Recorder;
using Journal = std::vector<std::string>;

namespace {

constexpr float Frame = 0.05f;

// Notes the frame count at every step of the routine.
Routine Ticker(Scene& scene, std::vector<std::uint64_t>& frames, float wait, int steps) {
  // Two steps give three entries: one before each wait and one after the last.
  for (int i = 0; i < steps; ++i) {
    frames.push_back(scene.GetTime().FrameCount());
    co_await WaitForSeconds{wait};
  }
  frames.push_back(scene.GetTime().FrameCount());
}

// The coroutine holds on to the reference, so the counter must be alive whenever the scene steps.
Routine EveryFrame(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame{};
  }
}

class Routines : public ::testing::Test {
 protected:
  Routines()
      : object(scene.CreateObject("Shaker")), owner(object.AddComponent<Recorder>(journal, "o")) {}

  Journal journal;
  Scene scene;
  UiObject& object;
  Recorder& owner;
  std::vector<std::uint64_t> frames;
};

TEST_F(Routines, AWaitEndsOnTheFirstStepThatReachesItsTime) {
  struct Case {
    float wait;
    std::vector<std::uint64_t> frames;
  };
  // Started before step 1. 0.2 s of 0.05 s frames is four frames; 0.07 s needs two;
  // a zero wait still yields until the next step.
  const Case cases[] = {{0.2f, {0, 4, 8}}, {0.07f, {0, 2, 4}}, {0.0f, {0, 1, 2}}};
  for (const Case& c : cases) {
    Scene local;
    auto& component = local.CreateObject("Host").AddComponent<Recorder>(journal, "h");
    std::vector<std::uint64_t> seen;
    component.StartRoutine(Ticker(local, seen, c.wait, 2));
    for (int i = 0; i < 10; ++i)
      local.Step(Frame);
    EXPECT_EQ(seen, c.frames) << "wait " << c.wait;
  }
}

// At half speed a 0.05 s step adds 0.025 s of game time, so a wait of 0.1 s takes four steps, not
// two.
TEST_F(Routines, WaitsUseScaledGameTime) {
  scene.GetTime().SetTimeScale(0.5f);
  owner.StartRoutine(Ticker(scene, frames, 0.1f, 1));
  for (int i = 0; i < 4; ++i)
    scene.Step(Frame);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 4}));
}

// One count comes from the start and one from the first step; the steps with the object off and on
// again add none.
TEST_F(Routines, DeactivationDropsTheRoutineAndReactivationDoesNotRevive) {
  int count = 0;
  owner.StartRoutine(EveryFrame(count));
  scene.Step(Frame);
  object.SetActive(false);
  scene.Step(Frame);
  object.SetActive(true);
  scene.Step(Frame);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(scene.Routines().LiveCount(), 0u);
}

TEST_F(Routines, RemovingTheComponentDropsItsRoutinesOnly) {
  auto& other = object.AddComponent<Recorder>(journal, "other");
  int mine = 0, theirs = 0;
  owner.StartRoutine(EveryFrame(mine));
  other.StartRoutine(EveryFrame(theirs));
  owner.Destroy();
  scene.Step(Frame);
  scene.Step(Frame);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 3);
}

TEST_F(Routines, StoppingOneRoutineLeavesTheOthers) {
  int first = 0, second = 0;
  const RoutineId id = owner.StartRoutine(EveryFrame(first));
  owner.StartRoutine(EveryFrame(second));
  owner.StopRoutine(id);
  scene.Step(Frame);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  owner.StopAllRoutines();
  scene.Step(Frame);
  EXPECT_EQ(second, 2);
}

TEST_F(Routines, ARoutineOnAnInactiveObjectNeverRuns) {
  object.SetActive(false);
  int count = 0;
  // Zero stands for no routine: the body does not run even up to its first wait.
  EXPECT_EQ(owner.StartRoutine(EveryFrame(count)), 0u);
  object.SetActive(true);
  scene.Step(Frame);
  EXPECT_EQ(count, 0);
}

Routine DestroyOwnObjectThenWait(Recorder& self, int& after) {
  co_await NextFrame{};
  self.Object().Destroy();  // stops this very routine: its frame goes once it yields
  ++after;
  co_await WaitForSeconds{1.0f};
  ++after;
}

TEST_F(Routines, ARoutineMayDestroyItsOwnObject) {
  int after = 0;
  owner.StartRoutine(DestroyOwnObjectThenWait(owner, after));
  scene.Step(Frame);
  // The wait of 1 s would end after 20 steps, so 30 would bring a second count if the routine were
  // still alive.
  for (int i = 0; i < 30; ++i)
    scene.Step(Frame);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scene.Routines().LiveCount(), 0u);
}

Routine StartsAnother(Recorder& self, int& count) {
  self.StartRoutine(EveryFrame(count));
  co_await NextFrame{};
}

// The starter ends in the first step, yet the inner routine, started on the component, goes on:
// one count at the start and two from the steps.
TEST_F(Routines, ARoutineStartedInsideARoutineRunsAtOnceAndThenEachStep) {
  int count = 0;
  owner.StartRoutine(StartsAnother(owner, count));
  EXPECT_EQ(count, 1);
  scene.Step(Frame);
  scene.Step(Frame);
  EXPECT_EQ(count, 3);
}

Routine Throws() {
  // Waits first so that the error arises inside Step and not in StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("bad step");
}

TEST_F(Routines, AnErrorEndsTheRoutineAndIsLogged) {
  Quorlane::Libraries::LogCapture log;
  owner.StartRoutine(Throws());
  scene.Step(Frame);
  EXPECT_TRUE(log.Contains("bad step"));
  EXPECT_EQ(scene.Routines().LiveCount(), 0u);
}

}  // namespace
