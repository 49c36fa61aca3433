// The word sets past their first sizes: the dictionary's table after a second list, and
// the model's ordered sets once they grow an index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/DictionaryManager.h"
#include "model/UXLevel.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::ScopedAssetsFolder;
using Quorlane::Manager::DictionaryManager;
using Quorlane::Model::UX::ExtraWordSet;

std::string Word(int n) {
  std::string word;
  for (; n > 0 || word.empty(); n /= 26)
    word += char('a' + n % 26);
  return word;
}

TEST(LargeWordSets, ASecondListAddsToTheFirstAndEveryWordIsFoundInAnyCase) {
  const fs::path folder = fs::path(::testing::TempDir()) / "large-dictionary";
  fs::create_directories(folder / "Data");
  {
    std::ofstream first(folder / "Data" / "First.txt");
    for (int n = 0; n < 40; ++n)
      first << Word(n) << "\r\n";
    std::ofstream second(folder / "Data" / "Second.txt");
    for (int n = 20; n < 5000; ++n)
      second << "  " << Word(n) << '\n';
  }
  DictionaryManager dictionary;
  {
    const ScopedAssetsFolder assets(folder);
    dictionary.Start("Data\\First");
    dictionary.Start("Data\\Second");
  }

  for (int n = 0; n < 5000; ++n) {
    std::string upper = Word(n);
    for (char& c : upper)
      c = char(c - 32);
    ASSERT_TRUE(dictionary.WordExistsInDictionary(Word(n))) << Word(n);
    ASSERT_TRUE(dictionary.WordExistsInDictionary(upper)) << upper;
  }
  EXPECT_FALSE(dictionary.WordExistsInDictionary("zzzzzz"));
  EXPECT_FALSE(dictionary.WordExistsInDictionary(" " + Word(30)));
  // The second list ends in a line feed: its empty last line adds the empty word.
  EXPECT_TRUE(dictionary.WordExistsInDictionary(""));
}

TEST(LargeWordSets, AnOrderedSetKeepsItsOrderAndDropsRepeatsOnBothSidesOfItsIndex) {
  ExtraWordSet words;
  for (int n = 0; n < 100; ++n) {
    EXPECT_TRUE(words.Add(Word(n)));
    // Every earlier word is still known, whether the set scans or uses its index.
    EXPECT_FALSE(words.Add(Word(n / 2)));
  }
  ASSERT_EQ(words.Count(), 100);
  for (int n = 0; n < 100; ++n)
    EXPECT_EQ(words[static_cast<std::size_t>(n)], Word(n));
  EXPECT_FALSE(words.Contains(std::string("not-there")));
  words.Clear();
  EXPECT_TRUE(words.Empty());
  EXPECT_FALSE(words.Contains(Word(50)));
  EXPECT_TRUE(words.Add(Word(50)));
}

// A value built in place is kept only when admitted and new; a refused, repeated or throwing
// one leaves the set as it was, before and after the set grows its index.
TEST(LargeWordSets, AValueBuiltInPlaceIsKeptOnlyWhenAdmittedAndNew) {
  const auto admitAll = [](const std::string&) { return true; };
  ExtraWordSet words;
  for (int n = 0; n < 40; ++n) {
    EXPECT_TRUE(words.EmplaceIf(admitAll, Word(n)));
    EXPECT_FALSE(words.EmplaceIf(admitAll, Word(n / 2)));
    EXPECT_FALSE(words.EmplaceIf([](const std::string&) { return false; }, "refused"));
    EXPECT_THROW(
        words.EmplaceIf([](const std::string&) -> bool { throw std::invalid_argument("no"); },
                        "thrown"),
        std::invalid_argument);
  }
  ASSERT_EQ(words.Count(), 40);
  EXPECT_FALSE(words.Contains(std::string("refused")));
  EXPECT_FALSE(words.Contains(std::string("thrown")));
  const std::vector<std::string> listed(words.begin(), words.end());
  for (int n = 0; n < 40; ++n)
    EXPECT_EQ(listed[static_cast<std::size_t>(n)], Word(n));
  EXPECT_EQ(std::distance(words.begin(), words.end()), 40);
  // Hashes are still those of the kept words: a later Add finds them.
  EXPECT_FALSE(words.Add(Word(39)));
  EXPECT_TRUE(words.Add("new"));
}

}  // namespace
