/*
 * Tests how a text becomes a colour of four channels and how its alpha is replaced. Table rows
 * pair a text with the expected colour, and one test body compares them channel by channel for
 * three groups: hex forms, names and refused texts. A refused or absent text yields Color::Clear()
 * instead of an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/ColorConversionUtility.h"
#include "util/ColorExtensions.h"

using Assets::Libraries::Extensions::ColorExtensions;
using Assets::Libraries::Utility::ColorConversionUtility;
using Quorlane::Libraries::Color;

namespace {

// Maps 0 to 255 onto 0 to 1. 128 gives about 0.502, so the half-bright names cannot be written as
// 0.5.
constexpr float B(int byte) {
  return static_cast<float>(byte) / 255.0f;
}

struct ColorCase {
  // Nullopt stands for an absent text, which is a different input from an empty one.
  std::optional<std::string> text;
  Color expected;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing row. The quotes
// tell an empty text from an absent one.
void PrintTo(const ColorCase& c, std::ostream* os) {
  *os << (c.text ? "\"" + *c.text + "\"" : std::string("absent"));
}

class GetColor : public testing::TestWithParam<ColorCase> {};

TEST_P(GetColor, GivesTheExpectedChannels) {
  const Color color = ColorConversionUtility::GetColor(GetParam().text);
  EXPECT_FLOAT_EQ(color.r, GetParam().expected.r);
  EXPECT_FLOAT_EQ(color.g, GetParam().expected.g);
  EXPECT_FLOAT_EQ(color.b, GetParam().expected.b);
  EXPECT_FLOAT_EQ(color.a, GetParam().expected.a);
}

// The short forms double each digit: #F80 means FF, 88, 00, and 0x88 is 136 of 255. A fourth digit
// or pair is the alpha, which is 1 when left out. Digits may be in either case.
INSTANTIATE_TEST_SUITE_P(
    HexForms, GetColor,
    testing::Values(ColorCase{"#F80", {1, B(0x88), 0, 1}},
                    ColorCase{"#f80c", {1, B(0x88), 0, B(0xCC)}},
                    ColorCase{"#12AB9f", {B(0x12), B(0xAB), B(0x9F), 1}},
                    ColorCase{"#12ab9F40", {B(0x12), B(0xAB), B(0x9F), B(0x40)}},
                    ColorCase{"#000000", {0, 0, 0, 1}}, ColorCase{"#FFFFFF00", {1, 1, 1, 0}}));

// lime is full green, while green is half of it. The last rows show that the case of a name does
// not matter.
INSTANTIATE_TEST_SUITE_P(
    Names, GetColor,
    testing::Values(ColorCase{"black", {0, 0, 0, 1}},
                    ColorCase{"silver", {B(192), B(192), B(192), 1}},
                    ColorCase{"gray", {B(128), B(128), B(128), 1}},
                    ColorCase{"white", {1, 1, 1, 1}}, ColorCase{"maroon", {B(128), 0, 0, 1}},
                    ColorCase{"red", {1, 0, 0, 1}}, ColorCase{"purple", {B(128), 0, B(128), 1}},
                    ColorCase{"fuchsia", {1, 0, 1, 1}}, ColorCase{"green", {0, B(128), 0, 1}},
                    ColorCase{"lime", {0, 1, 0, 1}}, ColorCase{"olive", {B(128), B(128), 0, 1}},
                    ColorCase{"yellow", {1, 1, 0, 1}}, ColorCase{"navy", {0, 0, B(128), 1}},
                    ColorCase{"blue", {0, 0, 1, 1}}, ColorCase{"teal", {0, B(128), B(128), 1}},
                    ColorCase{"aqua", {0, 1, 1, 1}}, ColorCase{"RED", {1, 0, 0, 1}},
                    ColorCase{"Teal", {0, B(128), B(128), 1}}, ColorCase{"fUcHsIa", {1, 0, 1, 1}}));

// Only 3, 4, 6 or 8 digits count as hex. +12, -12 and 0x12 have a fitting length, so a number
// parser that takes signs or prefixes would wrongly let them through. Spaces are not trimmed. The
// last row passes its length of 4, which keeps the NUL in the text; code that stopped at the NUL
// would read it as red.
INSTANTIATE_TEST_SUITE_P(
    Rejected, GetColor,
    testing::Values(ColorCase{std::nullopt, Color::Clear()}, ColorCase{"", Color::Clear()},
                    ColorCase{"#", Color::Clear()}, ColorCase{"#F", Color::Clear()},
                    ColorCase{"#FF", Color::Clear()}, ColorCase{"#FFFFF", Color::Clear()},
                    ColorCase{"#FFFFFFF", Color::Clear()}, ColorCase{"#FFFFFFFFF", Color::Clear()},
                    ColorCase{"#GG0000", Color::Clear()}, ColorCase{"#12345z", Color::Clear()},
                    ColorCase{"#+12", Color::Clear()}, ColorCase{"#-12", Color::Clear()},
                    ColorCase{"#0x12", Color::Clear()}, ColorCase{"FF0000", Color::Clear()},
                    ColorCase{" #FF0000", Color::Clear()}, ColorCase{"#FF0000 ", Color::Clear()},
                    ColorCase{" red", Color::Clear()}, ColorCase{"red ", Color::Clear()},
                    ColorCase{"grey", Color::Clear()}, ColorCase{"redd", Color::Clear()},
                    ColorCase{std::string("red\0", 4), Color::Clear()}));

TEST(SetAlpha, ReplacesOnlyTheAlpha) {
  // The old alpha must not play a part: scaling 0.4 by 0.9 would give 0.36.
  const Color color = ColorExtensions::SetAlpha({0.1f, 0.2f, 0.3f, 0.4f}, 0.9f);
  EXPECT_EQ(color, (Color{0.1f, 0.2f, 0.3f, 0.9f}));
}

}  // namespace
