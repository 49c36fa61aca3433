/*
 * Checks splitting, counting and cutting of UTF-8 text by code point, and letter-by-letter case
 * mapping. The rule running through the tests is that malformed input survives: a bad byte becomes
 * a letter of its own, decodes to a reserved code point and encodes back to the same byte. The
 * case tests first map single code points and then whole strings, where a mapping may change the
 * byte length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace {

using Quorlane::Libraries::Utf8;
using Quorlane::Libraries::Extensions::StringExtensions;

std::string Join(const std::vector<std::string_view>& letters) {
  std::string out;
  for (std::string_view letter : letters)
    out += letter;
  return out;
}

TEST(Utf8, SplitsIntoCodePointsAndJoinsBackToTheSameBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> letters;
  };
  // Malformed sequences break up into single bytes. A lead byte does not swallow what follows it:
  // "\xC3Z" gives two letters, and the Z stays intact.
  const Case cases[] = {
      {"plain", "STAR", {"S", "T", "A", "R"}},
      {"two-byte letters", "CAF\xC3\x89", {"C", "A", "F", "\xC3\x89"}},
      {"three-byte letter", "\xE2\xB1\xAF", {"\xE2\xB1\xAF"}},
      {"four-byte letter", "\xF0\x9F\x98\x80X", {"\xF0\x9F\x98\x80", "X"}},
      {"stray continuation byte", "A\x80", {"A", "\x80"}},
      {"cut sequence", "\xC3", {"\xC3"}},
      {"lead byte before a plain one", "\xC3Z", {"\xC3", "Z"}},
      {"overlong slash", "\xC0\xAF", {"\xC0", "\xAF"}},
      {"encoded surrogate", "\xED\xA0\x80", {"\xED", "\xA0", "\x80"}},
      {"past the last code point", "\xF4\x90\x80\x80", {"\xF4", "\x90", "\x80", "\x80"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    const auto letters = Utf8::Split(c.text);
    EXPECT_EQ(std::vector<std::string>(letters.begin(), letters.end()), c.letters) << c.name;
    EXPECT_EQ(Utf8::Count(c.text), c.letters.size()) << c.name;
    EXPECT_EQ(Join(letters), c.text) << c.name;
    std::string encoded;
    // Decoding and encoding again must restore the text, bad bytes included, so Append has to turn
    // the code point of a bad byte back into that one raw byte.
    for (std::string_view letter : letters)
      Utf8::Append(encoded, Utf8::First(letter).CodePoint);
    EXPECT_EQ(encoded, c.text) << c.name;
  }
}

TEST(Utf8, ABadByteReadsAsALetterOfItsOwnThatNoWellFormedLetterEquals) {
  // A bad byte is decoded as 0xDC00 plus its value, here 0xDC00 + 0xE9 = 0xDCE9. That lies in the
  // surrogate range, which well-formed UTF-8 cannot encode, so it cannot be confused with the real
  // U+00E9 below.
  EXPECT_EQ(Utf8::First("\xE9").CodePoint, U'\xDCE9');
  EXPECT_NE(Utf8::First("\xE9").CodePoint, Utf8::First("\xC3\xA9").CodePoint);
  EXPECT_EQ(Utf8::First("\xC3\xA9").CodePoint, U'\xE9');
}

TEST(Utf8, ExceedsCountsLettersNotBytes) {
  // Three letters in six bytes: a byte count would already exceed 3.
  EXPECT_FALSE(Utf8::Exceeds("\xC3\x89\xC3\x89\xC3\x89", 3));
  EXPECT_TRUE(Utf8::Exceeds("\xC3\x89\xC3\x89\xC3\x89", 2));
  EXPECT_FALSE(Utf8::Exceeds("", 0));
  EXPECT_TRUE(Utf8::Exceeds("A", 0));
  EXPECT_TRUE(Utf8::Exceeds(std::string(1'000'000, 'A'), 64));
}

TEST(Utf8, AbridgedTextIsCutAtALetterAndSaysHowLongItWas) {
  EXPECT_EQ(Utf8::Abridged("STAR", 4), "STAR");
  EXPECT_EQ(Utf8::Abridged("STARS", 4), "STAR... (5 bytes)");
  // The limit counts letters while the note counts bytes: the first three letters stay, and 2 + 1
  // + 2 + 1 bytes make the 6.
  EXPECT_EQ(Utf8::Abridged("\xC3\x89T\xC3\x89S", 3), "\xC3\x89T\xC3\x89... (6 bytes)");
}

TEST(CaseMapping, MapsLettersOfLatinGreekAndCyrillicBothWays) {
  struct Pair {
    char32_t lower, upper;
  };
  const Pair pairs[] = {
      {U'a', U'A'},           {U'\u00E9', U'\u00C9'},  // é É
      {U'\u00E4', U'\u00C4'},                          // ä Ä
      {U'\u00FE', U'\u00DE'},                          // þ Þ
      {U'\u0101', U'\u0100'},                          // ā Ā
      {U'\u0142', U'\u0141'},                          // ł Ł
      {U'\u0151', U'\u0150'},                          // ő Ő
      {U'\u017E', U'\u017D'},                          // ž Ž
      {U'\u01C6', U'\u01C4'},                          // ǆ Ǆ
      {U'\u0259', U'\u018F'},                          // ə Ə
      {U'\u0250', U'\u2C6F'},                          // ɐ Ɐ: two bytes and three
      {U'\u1EA1', U'\u1EA0'},                          // ạ Ạ
      {U'\u03B1', U'\u0391'},                          // α Α
      {U'\u0436', U'\u0416'},                          // ж Ж
      {U'\u0451', U'\u0401'},                          // ё Ё
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(Utf8::ToUpper(p.lower), p.upper) << std::hex << static_cast<int>(p.lower);
    EXPECT_EQ(Utf8::ToLower(p.upper), p.lower) << std::hex << static_cast<int>(p.upper);
    // An upper-case letter must map to itself, so upper-casing twice changes nothing more.
    EXPECT_EQ(Utf8::ToUpper(p.upper), p.upper) << std::hex << static_cast<int>(p.upper);
  }
  EXPECT_EQ(Utf8::ToUpper(U'\u00FF'), U'\u0178');  // ÿ Ÿ, outside Latin-1
  // Checked upwards only: capital sigma lower-cases to the ordinary sigma, U+03C3, so this pair
  // cannot round-trip.
  EXPECT_EQ(Utf8::ToUpper(U'\u03C2'), U'\u03A3');  // final sigma
}

TEST(CaseMapping, KeepsLettersWithoutASimpleMappingAndNeverCrossesIntoAscii) {
  for (char32_t kept : {U'\u00DF',  // ß: its upper case is two letters
                        U'\u0131',  // dotless i would become I
                        U'\u017F',  // long s would become S
                        U'\u00D7',  // ×
                        U'\u4E2D',  // a CJK ideograph
                        U'\xDCE9',  // a bad byte
                        U'7', U'-'}) {
    EXPECT_EQ(Utf8::ToUpper(kept), kept) << std::hex << static_cast<int>(kept);
  }
  EXPECT_EQ(Utf8::ToLower(U'\u212A'), U'\u212A');  // the Kelvin sign would become k
  EXPECT_EQ(Utf8::ToLower(U'\u0130'), U'\u0130');  // İ lower-cases to two letters
}

TEST(CaseMapping, UpperAndLowerCasingWorkLetterByLetter) {
  EXPECT_EQ(StringExtensions::ToUpperInvariant("caf\xC3\xA9 \xC3\xA4rger"),
            "CAF\xC3\x89 \xC3\x84RGER");
  EXPECT_EQ(StringExtensions::ToLowerInvariant("CAF\xC3\x89"), "caf\xC3\xA9");
  // The two-byte letter grows to three bytes, so the result cannot be written over the input in
  // place.
  EXPECT_EQ(StringExtensions::ToUpperInvariant("\xC9\x90"), "\xE2\xB1\xAF");  // ɐ Ɐ
  EXPECT_EQ(StringExtensions::ToUpperInvariant("a\xE9z\xC3"), "A\xE9Z\xC3");  // bad bytes kept
}

}  // namespace
