#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Quorlane::Libraries {

// A calendar date-time with no zone, to the second, as the save file stores it.
struct DateTime {
  int Year = 1;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  static DateTime Date(int year, int month, int day) { return {year, month, day, 0, 0, 0}; }

  // Midnight of the same day.
  DateTime DateOnly() const { return {Year, Month, Day, 0, 0, 0}; }
  // Days since 1970-01-01 of the calendar date (negative before it).
  long long DaysSinceEpoch() const;
  DateTime AddDays(long long days) const;
  bool IsValid() const;

  // "yyyy-MM-ddTHH:mm:ss"
  std::string ToIsoString() const;
  // Accepts "yyyy-MM-dd" and "yyyy-MM-ddTHH:mm:ss" with an optional fraction; no zone.
  static std::optional<DateTime> Parse(std::string_view text);

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace Quorlane::Libraries
