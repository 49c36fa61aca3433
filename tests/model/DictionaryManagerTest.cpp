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

// A line as long as the largest list the reader accepts, whose end is found by its text
// alone: still found in either case and only as a whole.
TEST_F(WrittenDictionary, ALineAsLongAsTheWholeListIsStillOneWord) {
  const std::size_t length = Quorlane::Libraries::Resources::MaxTextBytes;
  Load(std::string(length, 'q'));
  EXPECT_TRUE(dictionary.WordExistsInDictionary(std::string(length, 'Q')));
  EXPECT_FALSE(dictionary.WordExistsInDictionary(std::string(length - 1, 'q')));
  EXPECT_FALSE(dictionary.WordExistsInDictionary("q"));
}

// A line is hashed as its end is found, eight bytes a step, unless it needs trimming or
// lies in the text's last bytes: every length must hash as a lookup of the word does.
TEST_F(WrittenDictionary, WordsOfEveryLengthAreFoundWhicheverWayTheirLineIsRead) {
  std::string lines;
  for (std::size_t length = 1; length <= 20; ++length) {
    lines += std::string(length, 'a') + "\n";
    lines += " " + std::string(length, 'b') + "\r\n";
    lines += std::string(length - 1, 'c') + "\xC3\xA9\n";
  }
  Load(lines + "tail");
  for (std::size_t length = 1; length <= 20; ++length) {
    for (const std::string& known : {std::string(length, 'A'), std::string(length, 'B'),
                                     std::string(length - 1, 'C') + "\xC3\x89"}) {
      EXPECT_TRUE(dictionary.WordExistsInDictionary(known)) << known;
    }
    EXPECT_FALSE(dictionary.WordExistsInDictionary(std::string(length + 20, 'a')));
  }
  EXPECT_TRUE(dictionary.WordExistsInDictionary("TAIL"));
}

// Words end at the line feed after them, or at the text's end, and a second list is read
// onto the end of the first: a first list without a last line feed must not run its last
// word into the second's first, and a text grown past 64 KiB re-lays the table's slots.
TEST_F(WrittenDictionary, ASecondListLeavesTheFirstListsWordsWhole) {
  Load("cat\ndog");
  std::string second = "emu \n";
  for (int n = 0; n < 20000; ++n)
    second += "w" + std::to_string(n) + "\n";
  Load(second);
  for (const char* known : {"cat", "DOG", "Emu", "w0", "W19999"}) {
    EXPECT_TRUE(dictionary.WordExistsInDictionary(known)) << known;
  }
  for (const char* unknown : {"dogemu", "dog\nemu", "do", "emu ", "w20000"}) {
    EXPECT_FALSE(dictionary.WordExistsInDictionary(unknown)) << unknown;
  }
}

// A list that ends in a trimmed space, read once and read again after itself.
TEST_F(WrittenDictionary, ALastLineEndingInASpaceIsFoundAfterTheListIsReadAgain) {
  for (const char* list : {"abandoned\nabandoning\v", "cat\ndog \t", "x\x80y\nlast\r"}) {
    SCOPED_TRACE(list);
    DictionaryManager fresh;
    Write("Data/DictionaryUpdated.txt", list);
    fresh.Start();
    const std::string last = std::string(list).substr(std::string(list).rfind('\n') + 1);
    const std::string word = last.substr(0, last.find_last_not_of(" \t\v\r") + 1);
    EXPECT_TRUE(fresh.WordExistsInDictionary(word)) << "read once";
    fresh.Start();
    EXPECT_TRUE(fresh.WordExistsInDictionary(word)) << "read twice";
  }
}

TEST(DictionaryInstance, IsClearedWhenTheManagerGoes) {
  { DictionaryManager dictionary; }
  EXPECT_EQ(DictionaryManager::Instance, nullptr);
}

}  // namespace
