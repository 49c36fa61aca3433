#pragma once

#include <exception>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"

namespace Quorlane::Engine {

// Completes when every task has completed, with their results in the given order. When
// some fail, it still waits for all of them and then rethrows the first error in list
// order. An empty list completes at once.
template <typename T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  results.reserve(tasks.size());
  std::exception_ptr firstError;
  for (auto& task : tasks) {
    try {
      results.push_back(co_await task);
    } catch (...) {
      if (!firstError)
        firstError = std::current_exception();
    }
  }
  if (firstError)
    std::rethrow_exception(firstError);
  co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace Quorlane::Engine
