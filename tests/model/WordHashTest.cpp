#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/WordHash.h"
#include "util/StringExtensions.h"

namespace {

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
