#include "util/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Quorlane::Libraries {

namespace {

bool StartsWithWord(const char* at, const char* last, std::string_view word) {
  if (last - at < static_cast<std::ptrdiff_t>(word.size()))
    return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(at[i])) != word[i])
      return false;
  }
  return true;
}

const char* SkipDigits(const char* at, const char* last) {
  while (at != last && *at >= '0' && *at <= '9')
    ++at;
  return at;
}

// The end of the longest number from_chars' general format reads at `first`; `first`
// when there is none.
const char* NumberEnd(const char* first, const char* last) {
  const char* at = first;
  if (at != last && *at == '-')
    ++at;
  if (StartsWithWord(at, last, "infinity"))
    return at + 8;
  if (StartsWithWord(at, last, "inf") || StartsWithWord(at, last, "nan"))
    return at + 3;
  const char* whole = SkipDigits(at, last);
  const char* end = whole;
  if (end != last && *end == '.')
    end = SkipDigits(end + 1, last);
  if (whole == at && end - whole <= 1)
    return first;  // no digit before or after the point
  if (end != last && (*end == 'e' || *end == 'E')) {
    const char* exponent = end + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-'))
      ++exponent;
    const char* digits = SkipDigits(exponent, last);
    if (digits != exponent)
      end = digits;
  }
  return end;
}

}  // namespace

std::from_chars_result FromCharsWithoutLibrary(const char* first, const char* last, float& value) {
  const char* end = NumberEnd(first, last);
  if (end == first)
    return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  const float parsed = std::strtof(text.c_str(), nullptr);
  // strtof also sets ERANGE for numbers that end up subnormal; from_chars refuses only what
  // falls outside the type's range.
  if (errno == ERANGE && (parsed == 0.0f || parsed > 1.0f || parsed < -1.0f))
    return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return FromCharsWithoutLibrary(first, last, value);
#endif
}

}  // namespace Quorlane::Libraries
