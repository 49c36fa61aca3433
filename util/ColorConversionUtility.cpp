/*
 * Turns a colour text into four floats from 0 to 1. GetColor sends text beginning with '#' to the
 * hex parser and looks other text up in a fixed table of names; both paths scale bytes through
 * Channel. A hex text that fails to parse becomes transparent black and is never tried as a name.
 */
#include "util/ColorConversionUtility.h"

#include <array>
#include <cstdint>

#include "util/StringExtensions.h"

namespace Assets::Libraries::Utility {
namespace {

using Quorlane::Libraries::Color;
using Quorlane::Libraries::Extensions::StringExtensions;

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

constexpr std::array<NamedColor, 16> namedColors{{
    {"black", 0x000000},
    {"silver", 0xC0C0C0},
    {"gray", 0x808080},
    {"white", 0xFFFFFF},
    {"maroon", 0x800000},
    {"red", 0xFF0000},
    {"purple", 0x800080},
    {"fuchsia", 0xFF00FF},
    {"green", 0x008000},
    {"lime", 0x00FF00},
    {"olive", 0x808000},
    {"yellow", 0xFFFF00},
    {"navy", 0x000080},
    {"blue", 0x0000FF},
    {"teal", 0x008080},
    {"aqua", 0x00FFFF},
}};

constexpr float Channel(std::uint32_t byte) {
  return static_cast<float>(byte) / 255.0f;
}

// A hand-written digit test: strtol and from_chars accept signs or prefixes we must refuse.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Takes the digits without the '#'; a wrong length or a non-hex character gives nothing.
std::optional<Color> ParseHex(std::string_view digits) {
  const std::size_t count = digits.size();
  if (count != 3 && count != 4 && count != 6 && count != 8)
    return std::nullopt;
  // Three or four digits are one per channel, six or eight are two.
  const std::size_t width = count <= 4 ? 1 : 2;
  // Alpha starts opaque because three- and six-digit texts stop before it.
  std::array<std::uint32_t, 4> bytes{0, 0, 0, 255};
  for (std::size_t channel = 0; channel < count / width; ++channel) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      const int digit = HexDigit(digits[channel * width + i]);
      if (digit < 0)
        return std::nullopt;
      // "1A" gives 1 * 16 + 10 = 26.
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // A short digit stands for itself repeated: "F" is 0xFF.
    bytes[channel] = width == 1 ? value * 17 : value;
  }
  return Color{Channel(bytes[0]), Channel(bytes[1]), Channel(bytes[2]), Channel(bytes[3])};
}

}  // namespace

Color ColorConversionUtility::GetColor(std::optional<std::string_view> colorString) {
  if (!colorString || colorString->empty())
    return Color::Clear();
  const std::string_view text = *colorString;
  if (text.front() == '#')
    return ParseHex(text.substr(1)).value_or(Color::Clear());
  for (const NamedColor& named : namedColors) {
    if (StringExtensions::EqualsIgnoreCase(text, named.name)) {
      // Maroon, 0x800000, gives red 128 / 255, about 0.5, with green and blue zero; a named colour
      // is opaque.
      return {Channel((named.rgb >> 16) & 0xFF), Channel((named.rgb >> 8) & 0xFF),
              Channel(named.rgb & 0xFF), 1.0f};
    }
  }
  return Color::Clear();
}

}  // namespace Assets::Libraries::Utility
