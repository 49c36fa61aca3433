/*
 * Awaits the void tasks one by one in list order, so the error kept is first by position, not by
 * time.
 */
#include "engine/async/WhenAll.h"

namespace Quorlane::Engine {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr firstError;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!firstError)
        firstError = std::current_exception();
    }
  }
  if (firstError)
    std::rethrow_exception(firstError);
}

}  // namespace Quorlane::Engine
