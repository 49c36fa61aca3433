#pragma once

#include "util/Clock.h"

namespace Quorlane::Engine::Headless {

// A calendar clock that moves only when told: a chosen local date-time and the matching
// UTC milliseconds, advanced together.
class HeadlessClock final : public Quorlane::Libraries::Clock {
 public:
  using DateTime = Quorlane::Libraries::DateTime;

  explicit HeadlessClock(DateTime localNow = DateTime::Date(2024, 1, 1),
                         double utcMilliseconds = 1704067200000.0)
      : localNow(localNow), utcMilliseconds(utcMilliseconds) {}

  DateTime LocalNow() const override { return localNow; }
  double UtcMilliseconds() const override { return utcMilliseconds; }

  void Set(DateTime value) { localNow = value; }
  // Whole seconds move the calendar too; the fraction is kept in the milliseconds.
  void AdvanceSeconds(double seconds);

 private:
  DateTime localNow;
  double utcMilliseconds;
  double pendingSeconds = 0.0;
};

}  // namespace Quorlane::Engine::Headless
