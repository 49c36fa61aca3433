/*
 * Feeds the same texts to std::from_chars and to the hand-written fallback and demands the same
 * error code, stopping point and value, so the library itself supplies the expected results.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "util/CharConv.h"

using Quorlane::Libraries::FromCharsWithoutLibrary;

namespace {

// The hand-read fallback must accept, refuse and stop exactly where the standard library's
// from_chars does, for every kind of text a scenario could hold.
TEST(FromCharsWithoutLibrary, AgreesWithTheStandardLibrary) {
  const std::string_view cases[] = {
      "0",     "1",        "-1",    "1.5",          "-0.25",  ".5",
      "5.",    "007",      "1e3",   "1E-3",         "2.5e+2", "1e",
      "1e+",   "1ex",      "1.5.2", "12abc",        "-",      ".",
      "-.",    "",         " 1",    "+1",           "0x10",   "inf",
      "-INF",  "Infinity", "nan",   "infx",         "in",     "1e60",
      "-1e60", "1e-60",    "1e-40", "3.4028234e38", "0.1",    "123456789012345678901234567890"};
  for (const std::string_view text : cases) {
    // Both start at the same value because from_chars leaves its target alone when it refuses a
    // text; a fallback that wrote something anyway would show up in the comparison below.
    float expected = 42.0f;
    float actual = 42.0f;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = FromCharsWithoutLibrary(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(got.ec, want.ec) << "'" << text << "'";
    // Compares how much was consumed: 12abc stops after 2 characters, and 1ex after 1.
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << "'" << text << "'";
    // NaN is unequal even to itself, so it needs its own test.
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(actual)) << "'" << text << "'";
    else
      EXPECT_EQ(actual, expected) << "'" << text << "'";
  }
}

}  // namespace
