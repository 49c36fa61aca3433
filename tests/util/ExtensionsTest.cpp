/*
 * Pins down the list shuffle, the comparison that ignores case, the UTF-16 length and the date
 * type. Shuffles draw from one random state that Seed resets, so tests that need repeatable
 * results seed it first. Dates are tested by parsing, writing back and counting days.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "util/EnumerableExtensions.h"
#include "util/StringExtensions.h"

using Quorlane::Libraries::Extensions::EnumerableExtensions;
using Quorlane::Libraries::Extensions::StringExtensions;

TEST(Shuffle, EveryElementOfALongerListLeavesItsPlace) {
  EnumerableExtensions::Seed(7);
  for (int size = 2; size <= 9; ++size) {
    for (int round = 0; round < 200; ++round) {
      std::vector<int> list(static_cast<std::size_t>(size));
      // Each element equals its index, so a value found at its own index has not moved.
      std::iota(list.begin(), list.end(), 0);
      // A plain shuffle leaves some element in place in half to two thirds of the rounds, so 200
      // rounds for each size would expose it.
      EnumerableExtensions::Shuffle(list);
      for (int i = 0; i < size; ++i)
        ASSERT_NE(list[static_cast<std::size_t>(i)], i) << size;
    }
  }
}

TEST(Shuffle, ListsOfZeroOrOneAreUnchanged) {
  std::vector<int> empty;
  std::vector<int> one{42};
  EnumerableExtensions::Shuffle(empty);
  EnumerableExtensions::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{42});
}

TEST(Shuffle, TheSameSeedGivesTheSameOrder) {
  std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
  EnumerableExtensions::Seed(99);
  EnumerableExtensions::Shuffle(a);
  // Rewinds the random state; without it the second shuffle would carry on where the first one
  // stopped.
  EnumerableExtensions::Seed(99);
  EnumerableExtensions::Shuffle(b);
  EXPECT_EQ(a, b);
}

TEST(EqualsIgnoreCase, ComparesOrdinallyAfterUpperCasing) {
  struct Case {
    std::optional<std::string> a, b;
    bool equal;
  };
  // Absent equals only absent, not empty. The ɐ row pairs letters whose encodings differ in
  // length, so comparing byte counts first would fail; its literals are split because a hex escape
  // would swallow the following b as another digit. Unicode upper-cases long s to S and dotless i
  // to I, yet both must stay different here. A lone E9 byte is invalid UTF-8 and equals only
  // itself.
  const Case cases[] = {
      {"tea", "TEA", true},
      {"Tea", "tEa", true},
      {"tea", "teas", false},
      {"tea", "tee", false},
      {"", "", true},
      {std::nullopt, std::nullopt, true},
      {std::nullopt, "", false},
      {"", std::nullopt, false},
      {"caf\xC3\xA9", "CAF\xC3\x89", true},    // é É
      {"\xC3\x84rger", "\xC3\xA4RGER", true},  // Ä ä
      {"\xC9\x90"
       "b",
       "\xE2\xB1\xAF"
       "B",
       true},                          // ɐ Ɐ, two bytes and three
      {"\xC3\xA9", "e", false},        // no accent folding
      {"\xC5\xBFtar", "STAR", false},  // long s
      {"\xC4\xB1", "I", false},        // dotless i
      {"\xE9", "\xC3\x89", false},     // a bad byte is not É
      {"\xE9", "\xE9", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtensions::EqualsIgnoreCase(c.a, c.b), c.equal)
        << c.a.value_or("<none>") << " / " << c.b.value_or("<none>");
  }
}

TEST(Utf16Length, CountsSurrogatePairsAsTwo) {
  EXPECT_EQ(StringExtensions::Utf16Length("STAR"), 4);
  // Five bytes of UTF-8 but three UTF-16 units, so the result is not the byte count.
  EXPECT_EQ(StringExtensions::Utf16Length("\xC3\xA9t\xC3\xA9"), 3);  // "été"
  EXPECT_EQ(StringExtensions::Utf16Length("\xF0\x9F\x98\x80"), 2);   // one emoji
}

#include "util/DateTime.h"

using Quorlane::Libraries::DateTime;

TEST(DateTime, ParsesAndWritesTheSavedForm) {
  const auto d = DateTime::Parse("2026-12-23T00:00:00");
  ASSERT_TRUE(d);
  EXPECT_EQ(*d, DateTime::Date(2026, 12, 23));
  EXPECT_EQ(d->ToIsoString(), "2026-12-23T00:00:00");
  // A date without a time means midnight.
  EXPECT_EQ(DateTime::Parse("2026-12-23"), DateTime::Date(2026, 12, 23));
  // Refused are a month or hour out of range, a day the month lacks, missing dashes, a zone
  // letter, missing seconds and a bare trailing point.
  for (const char* bad : {"", "2026-13-01", "2026-02-30", "2026-12-23T25:00:00", "20261223",
                          "2026-12-23T00:00:00Z", "2026-12-23T00:00", "2026-12-23T00:00:00."}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  }
}

TEST(DateTime, CountsDaysAcrossMonthsAndLeapYears) {
  // 1 January 1970 is day 0.
  EXPECT_EQ(DateTime::Date(1970, 1, 2).DaysSinceEpoch(), 1);
  EXPECT_EQ(DateTime::Date(2024, 2, 28).AddDays(1), DateTime::Date(2024, 2, 29));
  EXPECT_EQ(DateTime::Date(2026, 12, 31).AddDays(1), DateTime::Date(2027, 1, 1));
  EXPECT_EQ(
      DateTime::Date(2027, 1, 1).DaysSinceEpoch() - DateTime::Date(2026, 12, 31).DaysSinceEpoch(),
      1);
}
