#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/DictionaryManager.h"
#include "tests/support/ScratchFolder.h"
#include "util/Log.h"
#include "util/Resources.h"
#include "util/StringExtensions.h"

namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::LogCapture;
using Quorlane::Libraries::ScopedAssetsFolder;
using Quorlane::Libraries::Extensions::StringExtensions;
using Quorlane::Manager::DictionaryManager;

// The words one a line as given, which a list in order keeps as its order, and reversed,
// which goes into the table; each with whether it is kept in order.
std::array<std::pair<std::string, bool>, 2> InOrderAndReversed(
    const std::vector<std::string>& words) {
  std::string inOrder;
  for (const std::string& word : words)
    inOrder += word + "\n";
  std::string reversed;
  for (auto word = words.rbegin(); word != words.rend(); ++word)
    reversed += *word + "\n";
  return {std::pair{inOrder, true}, std::pair{reversed, false}};
}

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

// A list of printable ASCII words in order ignoring case is searched as it lies; any other
// is put in the table. Both must find exactly the same words.
TEST_F(WrittenDictionary, ListsInOrderOrNotFindTheSameWords) {
  const std::vector<std::string> words{"a",
                                       "AB",
                                       "abandon",
                                       "abandoned",
                                       "abandoning",
                                       "Individual",
                                       "individualism",
                                       "individualist",
                                       "individualistic",
                                       "individuality",
                                       "o'clock",
                                       "polish",
                                       "Polish",
                                       "x-ray",
                                       "zebra",
                                       "zebras",
                                       "_under",
                                       "~tilde"};
  const std::vector<std::string> hits{"A",
                                      "ab",
                                      "Ab",
                                      "ABANDONED",
                                      "abandoning",
                                      "individual",
                                      "INDIVIDUALIST",
                                      "individualistic",
                                      "IndividualitY",
                                      "O'CLOCK",
                                      "X-Ray",
                                      "ZEBRAS",
                                      "_UNDER",
                                      "~TILDE"};
  const std::vector<std::string> misses{"abando",
                                        "abandons",
                                        "abandonedx",
                                        "individualis",
                                        "individualize",
                                        "individualisms",
                                        "individualistics",
                                        "zebra ",
                                        " zebra",
                                        "zeb\nra",
                                        std::string("ab\0", 3),
                                        "b",
                                        "zz",
                                        "~",
                                        "\xC3\xA9",
                                        "\xC3\xA0"
                                        "b"};
  for (const auto& [list, kept] : InOrderAndReversed(words)) {
    SCOPED_TRACE(kept ? "in order" : "reversed");
    DictionaryManager fresh;
    Write("Data/DictionaryUpdated.txt", list);
    fresh.Start();
    EXPECT_EQ(fresh.KeptInOrder(), kept);
    for (const std::string& known : words)
      EXPECT_TRUE(fresh.WordExistsInDictionary(known)) << known;
    for (const std::string& known : hits)
      EXPECT_TRUE(fresh.WordExistsInDictionary(known)) << known;
    for (const std::string& unknown : misses)
      EXPECT_FALSE(fresh.WordExistsInDictionary(unknown)) << unknown;
    // Letters outside ASCII (a long s, a dotless i) match a word as the case-blind
    // comparison says, whichever way the list is kept.
    for (const std::string_view other : {"zebra\xC5\xBF", "\xC4\xB1ndividual", "x-r\xC3\xA1y"}) {
      const bool listed = std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        return StringExtensions::EqualsIgnoreCase(std::string_view(word), other);
      });
      EXPECT_EQ(fresh.WordExistsInDictionary(other), listed) << other;
    }
    EXPECT_TRUE(fresh.WordExistsInDictionary("")) << "the line after the last line feed";
  }
}

// Only lines that need nothing done to them, in order as a lookup folds case, are kept in
// order: the others still find every word, through the table.
TEST_F(WrittenDictionary, OnlyAListOfPlainLinesInCaseBlindOrderIsKeptInOrder) {
  struct Case {
    const char* list;
    bool kept;
    std::vector<std::string> known;
    std::vector<std::string> unknown;
  };
  const std::vector<Case> cases{
      {"apple\nBanana\ncherry", true, {"APPLE", "banana", "Cherry"}, {"", "app", "cherr"}},
      {"apple\n\n\nbanana\n", true, {"apple", "BANANA", ""}, {"applebanana"}},
      {"cat\nCat\nCAT\ndog", true, {"cat", "DOG"}, {"ca", "cats"}},
      {"Zebra\n_under\napple", false, {"ZEBRA", "_under", "Apple"}, {"zebr"}},
      {"abandoned\nabandon", false, {"abandon", "ABANDONED"}, {"abandone"}},
      {"individualist\nindividualism", false, {"individualism", "individualist"}, {"individua"}},
      {"apple\r\nbanana\r\n", false, {"apple", "banana"}, {"apple\r"}},
      {"apple\n banana", false, {"apple", "banana"}, {" banana"}},
      {"caf\xC3\xA9\ncat", false, {"CAF\xC3\x89", "cat"}, {"caf"}},
      {"a\tb\nc", false, {"a\tb", "C"}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    DictionaryManager fresh;
    Write("Data/DictionaryUpdated.txt", c.list);
    fresh.Start();
    EXPECT_EQ(fresh.KeptInOrder(), c.kept);
    for (const std::string& known : c.known)
      EXPECT_TRUE(fresh.WordExistsInDictionary(known)) << known;
    for (const std::string& unknown : c.unknown)
      EXPECT_FALSE(fresh.WordExistsInDictionary(unknown)) << unknown;
  }
}

// Many words sharing their first two letters, their third byte of every kind (none, a digit,
// a mark, each letter): found in either case, whichever way the list is kept.
TEST_F(WrittenDictionary, ALongRunOfWordsSharingTheirFirstTwoLettersIsFoundEitherWay) {
  std::vector<std::string> words{"rd", "re", "re1", "re9a", "re'd", "re-do", "re_", "re~z", "rf"};
  for (char third = 'a'; third <= 'z'; ++third) {
    words.push_back(std::string("re") + third);
    words.push_back(std::string("Re") + third + "ally");
    words.push_back(std::string("re") + third + "constructionist");
  }
  const auto upper = [](const std::string& word) {
    return StringExtensions::ToUpperInvariant(word);
  };
  std::sort(words.begin(), words.end(),
            [&](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
  for (const auto& [list, kept] : InOrderAndReversed(words)) {
    SCOPED_TRACE(kept ? "in order" : "reversed");
    DictionaryManager fresh;
    Write("Data/DictionaryUpdated.txt", list);
    fresh.Start();
    EXPECT_EQ(fresh.KeptInOrder(), kept);
    for (const std::string& word : words) {
      EXPECT_TRUE(fresh.WordExistsInDictionary(upper(word))) << word;
      EXPECT_FALSE(fresh.WordExistsInDictionary(word + "#")) << word;
      EXPECT_FALSE(fresh.WordExistsInDictionary(word.substr(0, word.size() - 1) + "#")) << word;
    }
    for (const char* unknown : {"r", "re0", "re.", "re}", "reallyx", "rg"}) {
      EXPECT_FALSE(fresh.WordExistsInDictionary(unknown)) << unknown;
    }
  }
}

// A list kept in order, then a second list whose words fall between its words, and then a
// list that cannot be read: every word of the two lists stays found.
TEST_F(WrittenDictionary, ASecondListAfterOneKeptInOrderKeepsBothListsWords) {
  Load("ant\ncat\nemu");
  ASSERT_TRUE(dictionary.KeptInOrder());
  Load("bee\ndog\n");
  dictionary.Start("Data\\NoSuchDictionary");
  for (const char* known : {"ANT", "bee", "cat", "Dog", "emu", ""}) {
    EXPECT_TRUE(dictionary.WordExistsInDictionary(known)) << known;
  }
  for (const char* unknown : {"emubee", "an", "do"}) {
    EXPECT_FALSE(dictionary.WordExistsInDictionary(unknown)) << unknown;
  }
}

TEST(DictionaryInstance, IsClearedWhenTheManagerGoes) {
  { DictionaryManager dictionary; }
  EXPECT_EQ(DictionaryManager::Instance, nullptr);
}

}  // namespace
