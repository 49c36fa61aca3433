#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quorlane::Libraries::Extensions {

// Text in the game is UTF-8. "Ignoring case" follows the culture-independent rule: ordinal
// comparison after upper-casing each letter (each code point) by its simple mapping, with
// no other normalisation (util/Utf8.h gives the letters and the mapping).
class StringExtensions {
 public:
  static bool EqualsIgnoreCase(std::string_view str, std::string_view other);
  // Absent strings: two absent ones are equal, an absent and a present one are not.
  static bool EqualsIgnoreCase(const std::optional<std::string>& str,
                               const std::optional<std::string>& other);

  static std::string ToUpperInvariant(std::string_view text);
  static std::string ToLowerInvariant(std::string_view text);
  // One byte: only ASCII letters change, as no other letter is a byte of its own.
  static char ToUpperInvariant(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

  // Number of UTF-16 code units the UTF-8 text would take; word lengths are counted so.
  static int Utf16Length(std::string_view utf8);
};

// Hash and equality for case-insensitive hash sets of text.
struct IgnoreCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept;
};
struct IgnoreCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    return StringExtensions::EqualsIgnoreCase(a, b);
  }
};

}  // namespace Quorlane::Libraries::Extensions
