#include "engine/async/TaskScheduler.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Quorlane::Engine {
namespace {

TaskScheduler*& CurrentScheduler() {
  static TaskScheduler* current = nullptr;
  return current;
}

// Frame times are summed in double from float steps; a wait that should end exactly on
// a frame must not slip to the next one by a rounding error.
constexpr double TimeTolerance = 1e-5;

}  // namespace

TaskScheduler::TaskScheduler() : previous(CurrentScheduler()) {
  CurrentScheduler() = this;
}

TaskScheduler::~TaskScheduler() {
  DestroyDetached();
  if (CurrentScheduler() == this)
    CurrentScheduler() = previous;
}

TaskScheduler& TaskScheduler::Current() {
  assert(CurrentScheduler() != nullptr && "no scene is running tasks");
  return *CurrentScheduler();
}

TaskScheduler* TaskScheduler::TryCurrent() {
  return CurrentScheduler();
}

void TaskScheduler::Queue(ResumeSlotPtr slot) {
  ready.push_back(std::move(slot));
}

void TaskScheduler::AddTimer(double dueTime, ResumeSlotPtr slot) {
  timers.push_back({dueTime, std::move(slot)});
}

void TaskScheduler::Adopt(std::coroutine_handle<> root) {
  roots.push_back(root);
}

void TaskScheduler::DestroyDetached() {
  // Destroying a root runs the destructors of everything it awaits; those only clear
  // their slots, so nothing is resumed here.
  while (!roots.empty()) {
    auto owned = std::move(roots);
    roots.clear();
    for (auto root : owned)
      root.destroy();
  }
}

std::optional<double> TaskScheduler::NextTimerDue() const {
  std::optional<double> earliest;
  for (const Timer& timer : timers) {
    if (timer.slot->handle && (!earliest || timer.dueTime < *earliest))
      earliest = timer.dueTime;
  }
  return earliest;
}

void TaskScheduler::QueueDueTimers() {
  if (timers.empty())
    return;
  // Stable order: timers that fall due in the same step resume in the order they began.
  auto due = std::stable_partition(timers.begin(), timers.end(), [this](const Timer& timer) {
    return timer.slot->handle && timer.dueTime > now + TimeTolerance;
  });
  for (auto it = due; it != timers.end(); ++it) {
    if (it->slot->handle)
      ready.push_back(std::move(it->slot));
  }
  timers.erase(due, timers.end());
}

void TaskScheduler::Drain() {
  assert(!draining && "Drain is not re-entrant");
  draining = true;
  QueueDueTimers();
  bool resumedAny = false;
  // Index loop: a resumed coroutine may queue more, which run in this same drain.
  for (std::size_t i = 0; i < ready.size(); ++i) {
    ResumeSlotPtr slot = std::move(ready[i]);
    if (auto handle = std::exchange(slot->handle, nullptr)) {
      resumedAny = true;
      if (slot->guard && !slot->guard->OwnerAlive())
        slot->guard->Abandon();
      else
        handle.resume();
    }
  }
  ready.clear();
  if (resumedAny)
    FreeFinishedRoots();
  draining = false;
}

void TaskScheduler::FreeFinishedRoots() {
  auto finished = std::stable_partition(roots.begin(), roots.end(),
                                        [](std::coroutine_handle<> root) { return !root.done(); });
  std::vector<std::coroutine_handle<>> done(finished, roots.end());
  roots.erase(finished, roots.end());
  for (auto root : done)
    root.destroy();
}

}  // namespace Quorlane::Engine
