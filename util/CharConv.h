#pragma once

#include <charconv>
#include <concepts>

namespace Quorlane::Libraries {

// std::from_chars, also for float where the standard library lacks its floating-point
// overloads (the WebAssembly build's libc++): there the same strict syntax is read by hand
// and converted with strtof, so that a number is accepted or refused alike everywhere.
template <std::integral T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The fallback itself, built everywhere so that it is tested against std::from_chars:
// an optional minus, then "inf", "infinity" or "nan" (any case), or digits with an
// optional fraction and exponent; no blanks, no plus sign, no hexadecimal.
std::from_chars_result FromCharsWithoutLibrary(const char* first, const char* last, float& value);

}  // namespace Quorlane::Libraries
