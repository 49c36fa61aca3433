#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/StorageUtility.h"

// A write fault that holds the save writer inside the first write it is handed (before the
// temporary file is opened) until Release, so that a test knows a write is under way while
// it plays on. That first write may be failed too; every step of every write is recorded.
class HeldWrite {
 public:
  // `firstWriteError`, when not 0, fails the held write's "write" step with that errno.
  explicit HeldWrite(int firstWriteError = 0) : firstWriteError(firstWriteError) {}

  Quorlane::Libraries::Utility::StorageUtility::WriteFault Fault() {
    return [this](std::string_view step) { return Step(step); };
  }

  void WaitUntilHeld() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return held; });
  }
  void Release() {
    {
      const std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
  }
  // How many times the writer came to `step`, over every write.
  int Count(std::string_view step) {
    const std::lock_guard lock(mutex);
    return CountHeld(step);
  }

 private:
  int Step(std::string_view step) {
    std::unique_lock lock(mutex);
    steps.emplace_back(step);
    if (step == "open" && !held) {
      held = true;
      changed.notify_all();
      changed.wait(lock, [this] { return released; });
    }
    return step == "write" && CountHeld("open") == 1 ? firstWriteError : 0;
  }
  // With the mutex held.
  int CountHeld(std::string_view step) const {
    int count = 0;
    for (const std::string& seen : steps)
      count += seen == step ? 1 : 0;
    return count;
  }

  const int firstWriteError;
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  bool released = false;
  std::vector<std::string> steps;
};
