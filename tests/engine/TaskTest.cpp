/*
 * Checks how coroutine tasks suspend, resume, fail and are dropped while a scene's steps drive
 * them. Completing a source only queues the continuation, and Scene::Step runs it, so most tests
 * complete something, step, and then look at the task and at a journal of what ran. Forgotten
 * tasks are owned by the scene and counted by DetachedCount. Tasks bound to a component stop at
 * their next resumption once that component is freed, while whoever awaits them still goes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/Recorder.h"
#include "util/Log.h"

using namespace Quorlane::Engine;
using Quorlane::Engine::Testing::Recorder;
using Quorlane::Libraries::LogCapture;
using Journal = std::vector<std::string>;

namespace {

// Seconds, so a step is 50 ms of game time at scale 1, and Delay(100) ends in the second step.
constexpr float Frame = 0.05f;

// Runs up to its await inside the call, so "waiting" is noted before the caller gets the task. The
// source is taken by value and lives in the coroutine frame, while the journal is a reference and
// must outlive the task.
Task<int> AwaitSource(TaskCompletionSource<int> source, Journal& journal) {
  journal.push_back("waiting");
  const int value = co_await source.GetTask();
  journal.push_back("resumed with " + std::to_string(value));
  co_return value * 2;
}

// Throws only after the delay, so the error comes out of a resumed coroutine and not out of the
// call itself.
Task<void> Fails() {
  co_await Delay(100);
  throw std::runtime_error("reveal failed");
}

Task<std::string> CatchesFrom(Task<void> inner) {
  try {
    co_await inner;
  } catch (const std::exception& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return "no error";
}

// The journal is declared before the scene and so destroyed after it: whatever the scene frees can
// still write to it.
class Tasks : public ::testing::Test {
 protected:
  Journal journal;
  Scene scene;
};

TEST_F(Tasks, AContinuationResumesInTheNextLoopStepNotInsideSetResult) {
  TaskCompletionSource<int> source;
  Task<int> task = AwaitSource(source, journal);
  EXPECT_EQ(journal, (Journal{"waiting"}));

  source.SetResult(21);
  EXPECT_EQ(journal, (Journal{"waiting"}));
  EXPECT_FALSE(task.IsCompleted());

  scene.Step(Frame);
  EXPECT_EQ(journal, (Journal{"waiting", "resumed with 21"}));
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 42);
}

TEST_F(Tasks, ACompletionQueuedByAFrameStepResumesInTheSameStep) {
  TaskCompletionSource<int> source;
  auto& trigger = scene.CreateObject("Tween").AddComponent<Recorder>(journal, "tween");
  // The hook refers to the local source, so the scene must not be stepped after the test body
  // ends.
  trigger.onFrame = [&source](Recorder&) { source.SetResult(1); };
  Task<int> task = AwaitSource(source, journal);
  scene.Step(Frame);
  EXPECT_TRUE(task.IsCompleted());
  // The frame step ran before the continuation.
  EXPECT_EQ(journal.back(), "resumed with 1");
  EXPECT_EQ(journal[journal.size() - 2], "tween:frame");
}

TEST_F(Tasks, CompletingTwiceIsIgnored) {
  TaskCompletionSource<int> source;
  EXPECT_TRUE(source.SetResult(1));
  EXPECT_FALSE(source.SetResult(2));
  EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
  // A task taken after completion is complete at once, with no step needed, and holds the first
  // value, not the refused 2 or the late error.
  Task<int> task = source.GetTask();
  EXPECT_EQ(task.Result(), 1);
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskAndKeepsTheirOrder) {
  TaskCompletionSource<int> a, b, c;
  std::vector<Task<int>> tasks;
  tasks.push_back(a.GetTask());
  tasks.push_back(b.GetTask());
  tasks.push_back(c.GetTask());
  Task<std::vector<int>> all = WhenAll(std::move(tasks));
  // Completed in the order c, a, b, so a result of 1, 2, 3 can only come from the order of the
  // tasks.
  c.SetResult(3);
  a.SetResult(1);
  scene.Step(Frame);
  EXPECT_FALSE(all.IsCompleted());
  b.SetResult(2);
  scene.Step(Frame);
  ASSERT_TRUE(all.IsCompleted());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

  // With nothing to wait for it is complete on return, without a step.
  Task<void> none = WhenAll(std::vector<Task<void>>{});
  EXPECT_TRUE(none.IsCompleted());
}

TEST_F(Tasks, WhenAllOfDelaysEndsWithTheLongest) {
  std::vector<Task<void>> delays;
  delays.push_back(Delay(200));
  delays.push_back(Delay(100));
  Task<void> all = WhenAll(std::move(delays));
  // Three steps make 150 ms, past the 100 ms delay but short of the 200 ms one, which the fourth
  // step reaches.
  for (int i = 0; i < 3; ++i)
    scene.Step(Frame);
  EXPECT_FALSE(all.IsCompleted());
  scene.Step(Frame);
  EXPECT_TRUE(all.IsCompleted());
}

TEST_F(Tasks, AnErrorReachesTheAwaiter) {
  Task<std::string> outer = CatchesFrom(Fails());
  scene.Step(Frame);
  EXPECT_FALSE(outer.IsCompleted());
  scene.Step(Frame);
  ASSERT_TRUE(outer.IsCompleted());
  EXPECT_EQ(outer.Result(), "caught reveal failed");
}

TEST_F(Tasks, WhenAllRethrowsTheFirstErrorAfterAllHaveEnded) {
  TaskCompletionSource<void> slow;
  std::vector<Task<void>> tasks;
  tasks.push_back(Fails());
  tasks.push_back(slow.GetTask());
  Task<std::string> outer = CatchesFrom(WhenAll(std::move(tasks)));
  // Fails() throws in the second step. Two more steps pass to show that its error is held back
  // while the other task is still open.
  for (int i = 0; i < 4; ++i)
    scene.Step(Frame);
  EXPECT_FALSE(outer.IsCompleted());
  slow.SetResult();
  scene.Step(Frame);
  ASSERT_TRUE(outer.IsCompleted());
  EXPECT_EQ(outer.Result(), "caught reveal failed");
}

TEST_F(Tasks, AnErrorInFireAndForgetWorkIsLogged) {
  LogCapture log;
  FireAndForget(Fails());
  EXPECT_EQ(scene.Tasks().DetachedCount(), 1u);
  scene.Step(Frame);
  scene.Step(Frame);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("reveal failed"), std::string::npos);
  EXPECT_EQ(scene.Tasks().DetachedCount(), 0u);
}

TEST_F(Tasks, DelayCountsScaledGameTimeFromTheStepThatAsked) {
  struct Case {
    int milliseconds;
    float timeScale;
    int stepsUntilDone;
  };
  // At 50 ms a step, 120 ms is passed in the third step, at 150. At scale 0.5 a step counts 25 ms,
  // so 100 ms takes four. A delay of 0 is complete before any step.
  const Case cases[] = {{0, 1.0f, 0}, {50, 1.0f, 1}, {120, 1.0f, 3}, {100, 0.5f, 4}};
  for (const Case& c : cases) {
    Scene local;
    local.GetTime().SetTimeScale(c.timeScale);
    Task<void> delay = Delay(c.milliseconds);
    int steps = 0;
    // The limit of 20 turns a delay that never ends into a failed expectation instead of a hang.
    while (!delay.IsCompleted() && steps < 20) {
      local.Step(Frame);
      ++steps;
    }
    EXPECT_EQ(steps, c.stepsUntilDone) << c.milliseconds << " ms at scale " << c.timeScale;
  }
}

Task<void> NoteAfterDelay(Journal& journal) {
  co_await Delay(100);
  journal.push_back("after delay");
}

TEST_F(Tasks, DestroyingASuspendedTaskCancelsIt) {
  {
    Task<void> task = NoteAfterDelay(journal);
    // Half of the 100 ms has passed here, so the task is suspended in its delay when the block
    // destroys it. The five steps after the block run well past its due time.
    scene.Step(Frame);
  }
  for (int i = 0; i < 5; ++i)
    scene.Step(Frame);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Tasks, DestroyingATaskWhoseContinuationIsQueuedIsSafe) {
  TaskCompletionSource<int> source;
  {
    Task<int> task = AwaitSource(source, journal);
    // The continuation is now queued, and the task goes before the step that would run it. That
    // step must not resume the destroyed frame.
    source.SetResult(5);
  }
  scene.Step(Frame);
  EXPECT_EQ(journal, (Journal{"waiting"}));
}

// A component whose routine and whose awaiting task both refer to it.
Routine TouchEveryFrame(Handle<Recorder> self, int& touches) {
  for (;;) {
    self->frames += 0;  // asserts it is alive
    ++touches;
    co_await NextFrame{};
  }
}

Task<void> RenameAfter(TaskCompletionSource<void> signal, Handle<UiObject> target,
                       Journal& journal) {
  // The target may be freed during this wait, so it is held by a handle and looked up only
  // afterwards. No other await comes between the lookup and the use.
  co_await signal.GetTask();
  if (UiObject* object = target.Get()) {
    object->SetName("renamed");
    journal.push_back("renamed");
  } else {
    journal.push_back("target gone");
  }
}

Task<void> WaitForever(TaskCompletionSource<void> never, Recorder& owner) {
  co_await never.GetTask();
  owner.frames = -1;  // never reached: the source is never completed
}

TEST_F(Tasks, AnObjectDestroyedUnderARoutineAndAnAwaitingTaskIsNotTouched) {
  UiObject& letter = scene.CreateObject("Letter");
  auto& recorder = letter.AddComponent<Recorder>(journal, "letter");
  int touches = 0;
  recorder.StartRoutine(TouchEveryFrame(recorder, touches));
  TaskCompletionSource<void> signal;
  FireAndForget(RenameAfter(signal, letter, journal));
  TaskCompletionSource<void> never;
  FireAndForget(WaitForever(never, recorder));
  scene.Step(Frame);

  letter.Destroy();
  scene.Step(Frame);  // frees the letter at its end
  // Completed only after the step that freed the letter, so RenameAfter finds its handle empty.
  signal.SetResult();
  scene.Step(Frame);

  EXPECT_EQ(touches, 2);  // at its start and in the first step; dropped at the request
  EXPECT_EQ(journal.back(), "target gone");
  // The task that waits forever is still owned by the scene, and freed with it.
  EXPECT_EQ(scene.Tasks().DetachedCount(), 1u);
}

// Member coroutines bound to their component, and one that is not.
class Worker final : public Component {
 public:
  explicit Worker(Journal& journal) : journal(&journal) {}

  Task<void> NoteAfter(Task<void> wait, std::string note) {
    // Binding comes before the wait. If the worker is freed meanwhile, the coroutine ends when the
    // wait does and never reaches the line that reads the worker's journal member.
    co_await BindTask();
    co_await wait;
    journal->push_back(note);
  }

  // Notes when its frame goes, whichever way it ends.
  Task<void> NoteWhenFreed(Task<void> wait) {
    // Keeps its own copy of the journal pointer, because the worker may already be freed when the
    // destructor runs.
    struct Farewell {
      Journal* journal;
      ~Farewell() { journal->push_back("frame freed"); }
    } farewell{journal};
    co_await BindTask();
    co_await wait;
    journal->push_back("after");
  }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Worker>(*this); }

 private:
  Journal* journal;
};

// Bound to no component, so it shows whether an awaiter is resumed even when the inner task was
// ended early.
Task<void> AwaitThenNote(Task<void> inner, Journal& journal) {
  co_await inner;
  journal.push_back("awaiter goes on");
}

TEST_F(Tasks, ABoundTaskGoesOnAfterAWaitOnlyWhileItsOwnerExists) {
  enum class Owner { Alive, Deactivated, DestroyRequested, Freed };
  struct Case {
    const char* name;
    Owner owner;
    bool goesOn;
  };
  const Case cases[] = {
      {"alive", Owner::Alive, true},
      {"deactivated: a hidden screen still finishes its steps", Owner::Deactivated, true},
      {"destroy requested, resumed before the flush", Owner::DestroyRequested, true},
      {"freed", Owner::Freed, false},
  };
  for (const Case& c : cases) {
    Journal notes;
    Scene local;
    UiObject& object = local.CreateObject("Screen");
    auto& worker = object.AddComponent<Worker>(notes);
    TaskCompletionSource<void> signal;
    Task<void> awaiter = AwaitThenNote(worker.NoteAfter(signal.GetTask(), "after"), notes);
    if (c.owner == Owner::Deactivated)
      object.SetActive(false);
    // Both cases request destruction, but only Freed also steps before the signal, which flushes
    // the request. In DestroyRequested the continuation and the flush share the single step below,
    // and the continuation runs first.
    if (c.owner == Owner::DestroyRequested || c.owner == Owner::Freed)
      object.Destroy();
    if (c.owner == Owner::Freed)
      local.Step(Frame);
    signal.SetResult();
    local.Step(Frame);
    const Journal expected =
        c.goesOn ? Journal{"after", "awaiter goes on"} : Journal{"awaiter goes on"};
    EXPECT_EQ(notes, expected) << c.name;
    EXPECT_TRUE(awaiter.IsCompleted()) << c.name;
  }
}

TEST_F(Tasks, AForgottenBoundTaskWhoseOwnerWentIsFreedWhenItsWaitEnds) {
  UiObject& object = scene.CreateObject("Dialog");
  auto& worker = object.AddComponent<Worker>(journal);
  TaskCompletionSource<void> signal;
  FireAndForget(worker.NoteWhenFreed(signal.GetTask()));
  object.Destroy();
  scene.Step(Frame);
  // The owner is gone, but the frame stays while its wait is pending. It is freed when the signal
  // resumes it, without noting "after".
  EXPECT_EQ(scene.Tasks().DetachedCount(), 1u);

  signal.SetResult();
  scene.Step(Frame);
  EXPECT_EQ(journal, (Journal{"frame freed"}));
  EXPECT_EQ(scene.Tasks().DetachedCount(), 0u);
}

TEST_F(Tasks, ABoundTaskAwaitingAnotherEndsWithTheOwnerOfEach) {
  struct Case {
    const char* name;
    bool freeInnerOwner;
    bool freeOuterOwner;
    Journal expected;
  };
  const Case cases[] = {
      {"both owners live", false, false, {"inner after", "outer after"}},
      {"the inner task's owner goes: the outer one goes on", true, false, {"outer after"}},
      {"the outer task's owner goes: the inner one finishes", false, true, {"inner after"}},
  };
  for (const Case& c : cases) {
    Journal notes;
    Scene local;
    UiObject& innerObject = local.CreateObject("Tiles");
    UiObject& outerObject = local.CreateObject("Screen");
    auto& innerOwner = innerObject.AddComponent<Worker>(notes);
    auto& outerOwner = outerObject.AddComponent<Worker>(notes);
    TaskCompletionSource<void> signal;
    // The inner call runs first and suspends on the signal, then the outer one suspends on the
    // inner task. If only the outer owner is freed, the outer frame still holds the inner task,
    // which therefore finishes and notes its line before the outer one ends silently.
    Task<void> outer =
        outerOwner.NoteAfter(innerOwner.NoteAfter(signal.GetTask(), "inner after"), "outer after");
    if (c.freeInnerOwner)
      innerObject.Destroy();
    if (c.freeOuterOwner)
      outerObject.Destroy();
    local.Step(Frame);
    signal.SetResult();
    local.Step(Frame);
    EXPECT_EQ(notes, c.expected) << c.name;
    EXPECT_TRUE(outer.IsCompleted()) << c.name;
  }
}

}  // namespace
