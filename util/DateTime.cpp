/*
 * Does calendar arithmetic and text conversion for DateTime by way of std::chrono's calendar
 * types. Day counts and additions go through sys_days, which leaves the time of day out. Parse
 * checks digits and punctuation first and calls IsValid last, so a well-formed but impossible date
 * is still refused.
 */
#include "util/DateTime.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

namespace Quorlane::Libraries {
namespace {

std::chrono::year_month_day Ymd(const DateTime& d) {
  return {std::chrono::year{d.Year}, std::chrono::month{static_cast<unsigned>(d.Month)},
          std::chrono::day{static_cast<unsigned>(d.Day)}};
}

// Reads exactly `len` digits at `pos`; text that ends too soon gives false.
bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > text.size())
    return false;
  // from_chars alone would accept a minus sign or stop early at a non-digit.
  for (std::size_t i = pos; i < pos + len; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
  }
  std::from_chars(text.data() + pos, text.data() + pos + len, out);
  return true;
}

}  // namespace

long long DateTime::DaysSinceEpoch() const {
  return std::chrono::sys_days(Ymd(*this)).time_since_epoch().count();
}

DateTime DateTime::AddDays(long long days) const {
  // Going through a day count carries over month ends and leap days: 2024-02-28 plus 2 is
  // 2024-03-01.
  const std::chrono::year_month_day ymd{std::chrono::sys_days(Ymd(*this)) +
                                        std::chrono::days(days)};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          Hour,
          Minute,
          Second};
}

bool DateTime::IsValid() const {
  // ok() knows the month lengths, so 2023-02-29 fails.
  return Year >= 1 && Year <= 9999 && Ymd(*this).ok() && Hour >= 0 && Hour < 24 && Minute >= 0 &&
         Minute < 60 && Second >= 0 && Second < 60;
}

std::string DateTime::ToIsoString() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute, Second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime d;
  if (!ReadInt(text, 0, 4, d.Year) || text.size() < 10 || text[4] != '-' ||
      !ReadInt(text, 5, 2, d.Month) || text[7] != '-' || !ReadInt(text, 8, 2, d.Day)) {
    return std::nullopt;
  }
  if (text.size() > 10) {
    if (text.size() < 19 || text[10] != 'T' || !ReadInt(text, 11, 2, d.Hour) || text[13] != ':' ||
        !ReadInt(text, 14, 2, d.Minute) || text[16] != ':' || !ReadInt(text, 17, 2, d.Second)) {
      return std::nullopt;
    }
    // A fraction needs at least one digit and is dropped, not rounded; a trailing "Z" or offset is
    // refused below.
    std::size_t pos = 19;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      const std::size_t digits = pos;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
      if (pos == digits)
        return std::nullopt;
    }
    if (pos != text.size())
      return std::nullopt;
  }
  if (!d.IsValid())
    return std::nullopt;
  return d;
}

}  // namespace Quorlane::Libraries
