#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace Quorlane::Engine {

// What a coroutine bound to its owner (see Component::BindTask) is asked before each
// resumption. When the owner is gone the coroutine is not resumed; Abandon ends its task
// instead, as if it had returned at that wait.
class ResumeGuard {
 public:
  virtual ~ResumeGuard() = default;
  virtual bool OwnerAlive() const = 0;
  virtual void Abandon() = 0;
};

// Where a suspended coroutine waits to be resumed. The awaiter that suspended it owns
// one reference and clears `handle` when it is destroyed (its coroutine frame is being
// destroyed), so a queued slot whose coroutine is gone is skipped instead of resumed.
struct ResumeSlot {
  std::coroutine_handle<> handle;
  // Set when the waiting coroutine is bound to an owner.
  std::shared_ptr<ResumeGuard> guard;
};
using ResumeSlotPtr = std::shared_ptr<ResumeSlot>;

// Runs task continuations on the main thread, from the frame loop only. Completing a task
// queues its waiters here; Drain() (called by the scene once per step) resumes them in
// the order they were queued, including those queued while draining; a waiter bound to an
// owner that is gone is abandoned instead (ResumeGuard). It also keeps the
// scaled-time timers behind Delay() and owns the frames of fire-and-forget work.
//
// The scheduler of the most recently constructed scene is the current one; Delay(),
// FireAndForget() and task completion use it.
class TaskScheduler {
 public:
  TaskScheduler();
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // The current scheduler; asserts that there is one.
  static TaskScheduler& Current();
  static TaskScheduler* TryCurrent();

  void Queue(ResumeSlotPtr slot);
  // Queues `slot` once the scaled game time reaches `dueTime` (seconds).
  void AddTimer(double dueTime, ResumeSlotPtr slot);
  // Takes ownership of a detached coroutine frame; it is destroyed once it has finished,
  // or with the scheduler.
  void Adopt(std::coroutine_handle<> root);
  // Destroys every fire-and-forget frame, finished or not.
  void DestroyDetached();

  // Scaled game time, set by the scene at the start of each step.
  double Now() const { return now; }
  void SetNow(double seconds) { now = seconds; }

  // Moves due timers to the queue, resumes everything queued until the queue is empty,
  // then frees finished fire-and-forget frames.
  void Drain();

  std::size_t QueuedCount() const { return ready.size(); }
  std::size_t TimerCount() const { return timers.size(); }
  // The earliest due time of a timer whose waiter still exists, or none.
  std::optional<double> NextTimerDue() const;
  std::size_t DetachedCount() const { return roots.size(); }

 private:
  struct Timer {
    double dueTime;
    ResumeSlotPtr slot;
  };

  void QueueDueTimers();
  void FreeFinishedRoots();

  std::vector<ResumeSlotPtr> ready;
  std::vector<Timer> timers;
  std::vector<std::coroutine_handle<>> roots;
  double now = 0.0;
  bool draining = false;
  TaskScheduler* previous = nullptr;
};

}  // namespace Quorlane::Engine
