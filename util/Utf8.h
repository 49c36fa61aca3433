#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Libraries {

// UTF-8 text read one letter at a time, a letter being one Unicode code point: the wheel,
// the tiles, grid sizes and case rules all count so, whatever the script.
//
// Every text splits into letters and joins back to the same bytes. A byte that does not
// begin a well-formed sequence (a stray continuation byte, an overlong form, an encoded
// surrogate, a cut sequence) is a letter of one byte, read as U+DC80 + (byte - 0x80): a
// lone surrogate, which no well-formed text holds, so such a letter equals only itself.
class Utf8 {
 public:
  struct Letter {
    char32_t CodePoint = 0;
    std::size_t Size = 0;  // bytes
  };

  // The letter at the head of `text`; none (size 0) for an empty text.
  static Letter First(std::string_view text);
  static std::size_t Count(std::string_view text);
  // Whether `text` holds more than `limit` letters; reads no further than it must.
  static bool Exceeds(std::string_view text, std::size_t limit);
  // The letters' own bytes, in order.
  static std::vector<std::string_view> Split(std::string_view text);
  static void Append(std::string& out, char32_t codePoint);

  // Simple one-to-one mappings of Unicode, none into or out of ASCII (see
  // scripts/case-table.py); a letter without one is its own upper or lower case.
  static char32_t ToUpper(char32_t codePoint);
  static char32_t ToLower(char32_t codePoint);

  // The text as a log line shows it: cut after `maxLetters` letters, with its length in
  // bytes, since text from a damaged file may be a megabyte long.
  static std::string Abridged(std::string_view text, std::size_t maxLetters = 40);

  // Removes a leading byte-order mark (EF BB BF), which editors on some systems write at
  // the head of a text file: the text proper starts after it.
  static void DropByteOrderMark(std::string& text);
};

}  // namespace Quorlane::Libraries
