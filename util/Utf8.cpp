/*
 * Decodes, counts, cuts, encodes and case-maps UTF-8 one code point at a time, with no state kept
 * between calls. First is the decoder: Count, Exceeds, Split and Abridged advance by the size it
 * reports, which is at least one for a non-empty text, so their loops end. Append is its inverse
 * and also turns the code points First gives to malformed bytes back into those single bytes.
 * ToUpper and ToLower handle ASCII letters themselves and search sorted run tables for the rest.
 */
#include "util/Utf8.h"

#include <algorithm>

namespace Quorlane::Libraries {
namespace {

// Delta applies to First and every Step-th point after it up to Last. A run from 0x100 to 0x12E
// with Step 2 and Delta 1 would map 0x102 to 0x103 and leave 0x101 alone. Step is a divisor in
// Map, so it must not be zero.
struct CaseRun {
  char32_t First;
  char32_t Last;
  int Delta;
  int Step;
};

#include "util/CaseTable.inc"

template <std::size_t N>
char32_t Map(const CaseRun (&runs)[N], char32_t codePoint) {
  if (codePoint < 0x80)
    return codePoint;
  // The runs are sorted and do not overlap: the last run starting at or before the point.
  const CaseRun* run = std::upper_bound(
      std::begin(runs), std::end(runs), codePoint,
      [](char32_t point, const CaseRun& candidate) { return point < candidate.First; });
  // The point lies before the first run, so stepping back would leave the array.
  if (run == std::begin(runs))
    return codePoint;
  --run;
  if (codePoint > run->Last || (codePoint - run->First) % static_cast<char32_t>(run->Step) != 0)
    return codePoint;
  // Added as signed integers because a run may map downwards.
  return static_cast<char32_t>(static_cast<int>(codePoint) + run->Delta);
}

constexpr char32_t StrayByteBase = 0xDC00;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

Utf8::Letter Utf8::First(std::string_view text) {
  if (text.empty())
    return {};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char lead = p[0];
  if (lead < 0x80)
    return {lead, 1};
  // A stray takes one byte whatever follows, so the next call decodes the rest afresh: E2 82 41
  // reads as two strays and then 'A'.
  const Letter stray{StrayByteBase + lead, 1};
  std::size_t size = 0;
  char32_t point = 0;
  // The second byte's range rules out overlong forms, surrogates and points past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    point = lead & 0x0F;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    point = lead & 0x07;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return stray;
  }
  // The size is tested first, which keeps p[1] and the loop below inside the text.
  if (text.size() < size || p[1] < low || p[1] > high)
    return stray;
  for (std::size_t i = 1; i < size; ++i) {
    if (!IsContinuation(p[i]))
      return stray;
    // Each continuation byte adds six bits: C3 A9 starts at 0x03 and becomes 0xE9.
    point = (point << 6) | (p[i] & 0x3F);
  }
  return {point, size};
}

std::size_t Utf8::Count(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    text.remove_prefix(First(text).Size);
    ++count;
  }
  return count;
}

bool Utf8::Exceeds(std::string_view text, std::size_t limit) {
  // Each letter is at most four bytes, and at least one.
  if (text.size() <= limit)
    return false;
  // With a limit of 40, 161 bytes must hold at least 41 letters, so nothing needs decoding.
  if (text.size() > 4 * limit)
    return true;
  std::size_t count = 0;
  while (!text.empty()) {
    if (++count > limit)
      return true;
    text.remove_prefix(First(text).Size);
  }
  return false;
}

std::vector<std::string_view> Utf8::Split(std::string_view text) {
  std::vector<std::string_view> letters;
  while (!text.empty()) {
    const std::size_t size = First(text).Size;
    // The views point into the caller's bytes and are valid only as long as those are.
    letters.push_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  return letters;
}

void Utf8::Append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint >= StrayByteBase + 0x80 && codePoint <= StrayByteBase + 0xFF) {
    // Tested before the three-byte form, which would write U+DCE9 as ED B3 A9 instead of the byte
    // E9.
    out += static_cast<char>(codePoint - StrayByteBase);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

char32_t Utf8::ToUpper(char32_t codePoint) {
  if (codePoint >= 'a' && codePoint <= 'z')
    return codePoint - ('a' - 'A');
  return Map(UpperRuns, codePoint);
}

char32_t Utf8::ToLower(char32_t codePoint) {
  if (codePoint >= 'A' && codePoint <= 'Z')
    return codePoint + ('a' - 'A');
  return Map(LowerRuns, codePoint);
}

std::string Utf8::Abridged(std::string_view text, std::size_t maxLetters) {
  if (!Exceeds(text, maxLetters))
    return std::string(text);
  std::size_t bytes = 0;
  // Exceeds has shown that more than maxLetters letters exist, so each step finds one to measure.
  for (std::size_t i = 0; i < maxLetters; ++i)
    bytes += First(text.substr(bytes)).Size;
  return std::string(text.substr(0, bytes)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Utf8::DropByteOrderMark(std::string& text) {
  if (text.starts_with("\xEF\xBB\xBF"))
    text.erase(0, 3);
}

}  // namespace Quorlane::Libraries
