#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/WordHash.h"
#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace {

using Quorlane::Libraries::Utf8;
using Quorlane::Libraries::Extensions::StringExtensions;
using Quorlane::Model::WordHash;

// The dictionary finds a word only where its hash leads, so any byte that the hash folds
// differently from EqualsIgnoreCase loses a word; every byte value is tried at each place
// of texts whose lengths cross the eight-byte steps.
TEST(WordHash, TextsEqualIgnoringCaseHashEqualForEveryByteAtEveryPlace) {
  for (std::size_t length = 1; length <= 19; ++length) {
    for (std::size_t place = 0; place < length; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text(length, 'q');
        text[place] = static_cast<char>(byte);
        std::string upper = text;
        upper[place] = StringExtensions::ToUpperInvariant(text[place]);
        ASSERT_EQ(WordHash::Of(text), WordHash::Of(upper))
            << "length " << length << ", byte " << byte << " at " << place;
      }
    }
  }
}

// Each letter with an upper case of its own, in words whose lengths cross the eight-byte
// steps, hashes as its upper case does, the two forms' byte lengths differing or not.
TEST(WordHash, TextsEqualIgnoringCaseHashEqualForLettersOutsideAscii) {
  for (char32_t point = 0x80; point < 0x2D00; ++point) {
    const char32_t upper = Utf8::ToUpper(point);
    if (upper == point)
      continue;
    for (const std::string stem : {"", "q", "quartzy", "quartzyquartz"}) {
      std::string lower = stem;
      std::string folded = StringExtensions::ToUpperInvariant(stem);
      Utf8::Append(lower, point);
      Utf8::Append(folded, upper);
      ASSERT_EQ(WordHash::Of(lower), WordHash::Of(folded))
          << std::hex << static_cast<std::uint32_t>(point) << " " << stem;
      ASSERT_TRUE(
          StringExtensions::EqualsIgnoreCase(std::string_view(lower), std::string_view(folded)));
    }
  }
}

TEST(WordHash, FoldsOnlyAsciiLetters) {
  for (int byte = 0; byte < 256; ++byte) {
    std::uint64_t bytes = 0;
    for (int i = 0; i < 8; ++i)
      bytes |= static_cast<std::uint64_t>(byte) << (8 * i);
    const auto folded = static_cast<unsigned char>(WordHash::Upper(bytes) >> 56);
    EXPECT_EQ(folded, static_cast<unsigned char>(
                          StringExtensions::ToUpperInvariant(static_cast<char>(byte))))
        << byte;
  }
}

// Not a guarantee, but a hash that ignored a byte or the length would collide here at once.
TEST(WordHash, DifferentWordsOfTheListRarelyShareAHash) {
  std::set<std::uint64_t> hashes;
  std::set<std::string> words;
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      for (const std::string stem : {"", "x", "tea", "stone", "planetary"}) {
        words.insert(stem + a + b);
        words.insert(std::string(1, a) + stem + b);
      }
    }
  }
  for (const std::string& word : words)
    hashes.insert(WordHash::Of(word));
  EXPECT_EQ(hashes.size(), words.size());
  EXPECT_NE(WordHash::Of(""), WordHash::Of(std::string(1, '\0')));
}

}  // namespace
