/*
 * Supplies the current time through one process-wide pointer to a replacement clock, falling back
 * to the system clock while that pointer is null.
 */
#include "util/Clock.h"

#include <chrono>
#include <ctime>

namespace Quorlane::Libraries {
namespace {

// Returned by reference so that Install can assign through it.
const Clock*& Installed() {
  static const Clock* clock = nullptr;
  return clock;
}

}  // namespace

const Clock& Clock::Current() {
  static const SystemClock system;
  const Clock* clock = Installed();
  return clock ? *clock : system;
}

const Clock* Clock::InstalledOrNull() {
  return Installed();
}

const Clock* Clock::Install(const Clock* clock) {
  // Read before the assignment, so the caller can later put it back.
  const Clock* previous = Installed();
  Installed() = clock;
  return previous;
}

DateTime SystemClock::LocalNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

double SystemClock::UtcMilliseconds() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

}  // namespace Quorlane::Libraries
