#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/DictionaryManager.h"
#include "tests/support/ScratchFolder.h"
#include "util/Log.h"
#include "util/Resources.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ScopedAssetsFolder;
using Quorlane::Manager::DictionaryManager;

class Dictionary : public ::testing::Test {
 protected:
  ScopedAssetsFolder assets{fs::path(GLIMMER_TEST_DATA_DIR) / "model/catalogue"};
};

TEST_F(Dictionary, LinesAreTrimmedAndLookupsIgnoreCaseButDoNotTrim) {
  DictionaryManager dictionary;
  EXPECT_EQ(DictionaryManager::Instance, &dictionary);
  dictionary.Start();
  for (const char* known : {"cat", "CAT", "Cat", "dog", "Emu", "yak"}) {
    EXPECT_TRUE(dictionary.WordExistsInDictionary(known)) << known;
  }
  for (const char* unknown : {" cat", "cat ", "dog  ", "emu\r", "ca", "cats"}) {
    EXPECT_FALSE(dictionary.WordExistsInDictionary(unknown)) << unknown;
  }
}

TEST_F(Dictionary, AMissingListIsLoggedOnceAndMatchesNothing) {
  LogCapture log;
  DictionaryManager dictionary;
  dictionary.Start("Data\\NoSuchDictionary");
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("Data\\NoSuchDictionary"));
  EXPECT_FALSE(dictionary.WordExistsInDictionary("cat"));
}

// A word list of the test's own, in a folder of its own (ctest runs cases side by side).
class WrittenDictionary : public Quorlane::Testing::ScratchAssets {
 protected:
  void Load(const std::string& lines) {
    Write("Data/DictionaryUpdated.txt", lines);
    dictionary.Start();
  }

  DictionaryManager dictionary;
};

TEST_F(WrittenDictionary, WordsOutsideAsciiAreFoundInEitherCase) {
  Load(
      "\xC3\x84rger\n\xC3\xA9toile\n\xC9\x90"
      "bc\nstar\n");
  for (const char* known : {"\xC3\x84rger", "\xC3\xA4RGER", "\xC3\x89TOILE", "\xC3\xA9toile",
                            "\xE2\xB1\xAF"
                            "BC",
                            "STAR"}) {
    EXPECT_TRUE(dictionary.WordExistsInDictionary(known)) << known;
  }
  for (const char* unknown : {"arger", "etoile", "\xC3\xA4rge"}) {
    EXPECT_FALSE(dictionary.WordExistsInDictionary(unknown)) << unknown;
  }
}

TEST_F(WrittenDictionary, AByteOrderMarkDoesNotHideTheFirstWord) {
  Load("\xEF\xBB\xBFzebra\nyak\n");
  EXPECT_TRUE(dictionary.WordExistsInDictionary("zebra"));
  EXPECT_TRUE(dictionary.WordExistsInDictionary("YAK"));
}

// The table was sized from the number of lines: a list of blank lines within the size bound
// reserved room for millions of words that were not there.
TEST_F(WrittenDictionary, BlankLinesReserveNoRoomForWordsTheyCannotHold) {
  constexpr std::size_t Lines = 1u << 20;
  Load(std::string(Lines, '\n') + "zebra\n");
  EXPECT_TRUE(dictionary.WordExistsInDictionary("zebra"));
  EXPECT_TRUE(dictionary.WordExistsInDictionary("")) << "an empty line is the empty word";
  EXPECT_LE(dictionary.Capacity(), Lines / 2);
}

// Two letters and a line feed a word: more words than the table was first sized for.
TEST_F(WrittenDictionary, AListDenserThanItsFirstEstimateGrowsAndKeepsEveryWord) {
  std::string lines;
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b)
      lines += std::string{a, b, '\n'};
  }
  Load(lines);
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b)
      EXPECT_TRUE(dictionary.WordExistsInDictionary(std::string{a, b})) << a << b;
  }
  EXPECT_FALSE(dictionary.WordExistsInDictionary("abc"));
}

// A line as long as the largest list the reader accepts: longer than the table's slot can
// record, so it is kept aside, and is still found in either case and only as a whole.
TEST_F(WrittenDictionary, ALineAsLongAsTheWholeListIsStillOneWord) {
  const std::size_t length = Quorlane::Libraries::Resources::MaxTextBytes;
  Load(std::string(length, 'q'));
  EXPECT_TRUE(dictionary.WordExistsInDictionary(std::string(length, 'Q')));
  EXPECT_FALSE(dictionary.WordExistsInDictionary(std::string(length - 1, 'q')));
  EXPECT_FALSE(dictionary.WordExistsInDictionary("q"));
}

TEST(DictionaryInstance, IsClearedWhenTheManagerGoes) {
  { DictionaryManager dictionary; }
  EXPECT_EQ(DictionaryManager::Instance, nullptr);
}

}  // namespace
