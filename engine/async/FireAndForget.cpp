/*
 * Serves detached work at its two ends: an unfinished frame goes to the current scheduler, and an
 * escaping exception is logged here because no awaiter exists to receive it.
 */
#include "engine/async/FireAndForget.h"

#include <string>

#include "engine/async/TaskScheduler.h"
#include "util/Log.h"

namespace Quorlane::Engine::Detail {

using Quorlane::Libraries::Log;

void DetachedWork::LogUnhandled(std::exception_ptr error) noexcept {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error(std::string("Fire-and-forget task failed: ") + e.what());
  } catch (...) {
    Log::Error("Fire-and-forget task failed with an unknown error");
  }
}

void Adopt(std::coroutine_handle<> frame) {
  TaskScheduler::Current().Adopt(frame);
}

}  // namespace Quorlane::Engine::Detail
