/*
 * Suspends a coroutine on a scheduler timer through a slot shared by both; destroying the frame
 * clears the slot's handle, so a timer firing later finds nothing to resume.
 */
#include "engine/async/Delay.h"

#include <memory>

namespace Quorlane::Engine {
namespace {

class DelayAwaiter {
 public:
  explicit DelayAwaiter(int milliseconds) : milliseconds(milliseconds) {}
  DelayAwaiter(const DelayAwaiter&) = delete;
  DelayAwaiter& operator=(const DelayAwaiter&) = delete;
  ~DelayAwaiter() {
    if (slot)
      slot->handle = nullptr;
  }

  bool await_ready() const noexcept { return milliseconds <= 0; }
  void await_suspend(std::coroutine_handle<> awaiting) {
    auto& scheduler = TaskScheduler::Current();
    slot = std::make_shared<ResumeSlot>(ResumeSlot{awaiting, nullptr});
    // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25 seconds, where integer division
    // would give 0.
    scheduler.AddTimer(scheduler.Now() + milliseconds / 1000.0, slot);
  }
  void await_resume() const noexcept {}

 private:
  int milliseconds;
  ResumeSlotPtr slot;
};

}  // namespace

Task<void> Delay(int milliseconds) {
  co_await DelayAwaiter(milliseconds);
}

}  // namespace Quorlane::Engine
