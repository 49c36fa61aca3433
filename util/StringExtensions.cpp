#include "util/StringExtensions.h"

#include <cstdint>

#include "util/Utf8.h"

namespace Quorlane::Libraries::Extensions {
namespace {

template <typename Convert>
std::string MapLetters(std::string_view text, Convert convert) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8::Letter letter = Utf8::First(text);
    Utf8::Append(out, convert(letter.CodePoint));
    text.remove_prefix(letter.Size);
  }
  return out;
}

}  // namespace

bool StringExtensions::EqualsIgnoreCase(std::string_view str, std::string_view other) {
  // Byte by byte while both are ASCII; letter by letter from the first byte that is not,
  // since the two forms of a letter may differ in length.
  std::size_t i = 0;
  for (; i < str.size() && i < other.size(); ++i) {
    const auto a = static_cast<unsigned char>(str[i]);
    const auto b = static_cast<unsigned char>(other[i]);
    if (a >= 0x80 || b >= 0x80)
      break;
    if (ToUpperInvariant(str[i]) != ToUpperInvariant(other[i]))
      return false;
  }
  str.remove_prefix(i);
  other.remove_prefix(i);
  while (!str.empty() && !other.empty()) {
    const Utf8::Letter a = Utf8::First(str);
    const Utf8::Letter b = Utf8::First(other);
    if (a.CodePoint != b.CodePoint && Utf8::ToUpper(a.CodePoint) != Utf8::ToUpper(b.CodePoint))
      return false;
    str.remove_prefix(a.Size);
    other.remove_prefix(b.Size);
  }
  return str.empty() && other.empty();
}

bool StringExtensions::EqualsIgnoreCase(const std::optional<std::string>& str,
                                        const std::optional<std::string>& other) {
  if (!str || !other)
    return !str && !other;
  return EqualsIgnoreCase(std::string_view(*str), std::string_view(*other));
}

std::string StringExtensions::ToUpperInvariant(std::string_view text) {
  return MapLetters(text, Utf8::ToUpper);
}

std::string StringExtensions::ToLowerInvariant(std::string_view text) {
  return MapLetters(text, Utf8::ToLower);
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
  // FNV-1a over upper-cased letters: cheap, allocation-free, and equal for equal words.
  // Computed in 64 bits everywhere; a 32-bit size_t (WebAssembly) keeps the low half.
  std::uint64_t hash = 14695981039346656037ull;
  while (!text.empty()) {
    const Utf8::Letter letter = Utf8::First(text);
    hash ^= static_cast<std::uint64_t>(Utf8::ToUpper(letter.CodePoint));
    hash *= 1099511628211ull;
    text.remove_prefix(letter.Size);
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace Quorlane::Libraries::Extensions
