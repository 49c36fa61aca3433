#pragma once

#include "util/DateTime.h"

namespace Quorlane::Libraries {

// Wall-clock time, injectable: everything that asks for today's date or the current
// time goes through Clock::Current(), so tests and `--today` can fix the calendar.
class Clock {
 public:
  virtual ~Clock() = default;

  // The current local date-time.
  virtual DateTime LocalNow() const = 0;
  // Milliseconds since 1970-01-01 00:00 UTC, with the fraction.
  virtual double UtcMilliseconds() const = 0;

  DateTime Today() const { return LocalNow().DateOnly(); }

  // The clock in use: the system clock unless one was installed.
  static const Clock& Current();
  // Installs a clock (not owned); nullptr restores the system clock. Returns the old one.
  // Above util, the engine's ScopedPlatform installs it with the rest of the platform.
  static const Clock* Install(const Clock* clock);
  // The installed clock, or null while the system clock is in use.
  static const Clock* InstalledOrNull();
};

class SystemClock final : public Clock {
 public:
  DateTime LocalNow() const override;
  double UtcMilliseconds() const override;
};

// A clock that stands still at a chosen moment until moved.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime now, double utcMilliseconds = 0.0)
      : now(now), utcMilliseconds(utcMilliseconds) {}

  DateTime LocalNow() const override { return now; }
  double UtcMilliseconds() const override { return utcMilliseconds; }

  void Set(DateTime value) { now = value; }

 private:
  DateTime now;
  double utcMilliseconds;
};

// Installs a clock for the lifetime of this object, for code below the engine (tests).
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock) : previous(Clock::Install(&clock)) {}
  ~ScopedClock() { Clock::Install(previous); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous;
};

}  // namespace Quorlane::Libraries
