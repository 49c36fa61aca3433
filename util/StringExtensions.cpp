#include "util/StringExtensions.h"

namespace Quorlane::Libraries::Extensions {

bool StringExtensions::EqualsIgnoreCase(std::string_view str, std::string_view other) {
  if (str.size() != other.size())
    return false;
  for (std::size_t i = 0; i < str.size(); ++i) {
    if (ToUpperInvariant(str[i]) != ToUpperInvariant(other[i]))
      return false;
  }
  return true;
}

bool StringExtensions::EqualsIgnoreCase(const std::optional<std::string>& str,
                                        const std::optional<std::string>& other) {
  if (!str || !other)
    return !str && !other;
  return EqualsIgnoreCase(std::string_view(*str), std::string_view(*other));
}

std::string StringExtensions::ToUpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = ToUpperInvariant(c);
  return out;
}

std::string StringExtensions::ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z')
      c = char(c + 32);
  }
  return out;
}

int StringExtensions::Utf16Length(std::string_view utf8) {
  int units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80)
      continue;                    // continuation byte
    units += (c >= 0xF0) ? 2 : 1;  // four-byte sequences need a surrogate pair
  }
  return units;
}

std::size_t IgnoreCaseHash::operator()(std::string_view text) const noexcept {
  // FNV-1a over upper-cased bytes: cheap, allocation-free, and equal for equal words.
  std::size_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(StringExtensions::ToUpperInvariant(c));
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace Quorlane::Libraries::Extensions
