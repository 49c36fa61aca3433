/*
 * Advances a local calendar and a UTC millisecond count by the same amount; zero and negative
 * steps are ignored.
 */
#include "engine/headless/HeadlessClock.h"

#include <cmath>

namespace Quorlane::Engine::Headless {

void HeadlessClock::AdvanceSeconds(double seconds) {
  if (seconds <= 0.0)
    return;
  utcMilliseconds += seconds * 1000.0;
  pendingSeconds += seconds;
  // Fractions carry over: two steps of 0.6 move the calendar by 0 and then 1 second, leaving about
  // 0.2.
  const auto whole = static_cast<long long>(std::floor(pendingSeconds));
  pendingSeconds -= static_cast<double>(whole);
  long long total = ((static_cast<long long>(localNow.Hour) * 60 + localNow.Minute) * 60) +
                    localNow.Second + whole;
  // From 23:59:50, 15 seconds give 86405: one day and 00:00:05.
  const long long days = total / 86400;
  total %= 86400;
  DateTime next = localNow.AddDays(days);
  next.Hour = static_cast<int>(total / 3600);
  next.Minute = static_cast<int>(total / 60 % 60);
  next.Second = static_cast<int>(total % 60);
  localNow = next;
}

}  // namespace Quorlane::Engine::Headless
