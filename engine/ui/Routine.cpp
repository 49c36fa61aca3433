/*
 * Logs the exception that ends a routine and turns each wait into the game time and frame at which
 * its runner may resume it.
 */
#include "engine/ui/Routine.h"

#include <exception>
#include <string>

#include "engine/ui/RoutineRunner.h"
#include "util/Log.h"

namespace Quorlane::Engine {

using Quorlane::Libraries::Log;

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed and was stopped: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error and was stopped");
  }
}

void Routine::promise_type::Waiter::await_suspend(std::coroutine_handle<>) const noexcept {
  promise->resumeAt = promise->runner->Now() + seconds;
  // The next-frame bound keeps a zero-second wait from resuming in the same step.
  promise->resumeFrame = promise->runner->Frame() + 1;
}

}  // namespace Quorlane::Engine
