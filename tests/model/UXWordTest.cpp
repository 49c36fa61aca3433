/*
 * Tests how a word is read from its "column,row,direction,word" string, how words compare and
 * hash, and how the quick check on such strings agrees with the full parse. Two parameterized
 * suites feed good and bad strings to the UXWord constructor, which reports failure through the
 * log and a missing ActualWord instead of throwing. The equality tests then use parsed words in a
 * UXWordSet. The last test crosses many field values and holds IsPlainWithin against the parse
 * combined with FitsGrid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/UXLevel.h"

#include "model/UXWord.h"
#include "util/Log.h"

namespace {

using Quorlane::Libraries::LogCapture;
using Quorlane::Model::UX::Direction;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;
using Quorlane::Model::UX::UXWordHash;
using Quorlane::Model::UX::UXWordSet;

struct MetadataCase {
  const char* metadata;
  int column;
  int row;
  Direction direction;
  bool isSpecial;
  const char* word;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const MetadataCase& c, std::ostream* os) {
  *os << c.metadata;
}

class WordMetadata : public ::testing::TestWithParam<MetadataCase> {};

TEST_P(WordMetadata, ReadsPositionDirectionCoinMarkAndWord) {
  LogCapture log;
  const auto& expected = GetParam();
  const UXWord word(expected.metadata);
  EXPECT_EQ(word.Column, expected.column);
  EXPECT_EQ(word.Row, expected.row);
  EXPECT_EQ(word.Direction, expected.direction);
  EXPECT_EQ(word.IsSpecial, expected.isSpecial);
  EXPECT_EQ(word.ActualWord, expected.word);
  EXPECT_TRUE(log.Errors().empty());
}

// An h in either case means horizontal, and anything else, even an empty field, means vertical. A
// b in either case and at either end of the field sets the coin mark. Numbers may carry blanks, a
// plus sign and leading zeros, but the word is taken as it stands, so "tea " keeps its blank. An
// empty last field gives an empty word, which differs from having none.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordMetadata,
    ::testing::Values(
        MetadataCase{"0,0,h,TEA", 0, 0, Direction::Horizontal, false, "TEA"},
        MetadataCase{"0,0,H,TEA", 0, 0, Direction::Horizontal, false, "TEA"},
        MetadataCase{"0,0,v,TEA", 0, 0, Direction::Vertical, false, "TEA"},
        MetadataCase{"0,0,x,TEA", 0, 0, Direction::Vertical, false, "TEA"},
        MetadataCase{"0,0,vb,TEA", 0, 0, Direction::Vertical, true, "TEA"},
        MetadataCase{"0,2,hb,STAR", 0, 2, Direction::Horizontal, true, "STAR"},
        MetadataCase{"3,1,Bh,Star", 3, 1, Direction::Horizontal, true, "Star"},
        MetadataCase{" 4 , +5 ,,tea ", 4, 5, Direction::Vertical, false, "tea "},
        MetadataCase{"-1,2147483647,v,A", -1, 2147483647, Direction::Vertical, false, "A"},
        MetadataCase{"000000012,034,hB,Word", 12, 34, Direction::Horizontal, true, "Word"},
        MetadataCase{"0000000012,1,v,A", 12, 1, Direction::Vertical, false, "A"},
        MetadataCase{"1,2,h,", 1, 2, Direction::Horizontal, false, ""},
        MetadataCase{"1,2,h,\xC3\xA9T\xC3\xA9", 1, 2, Direction::Horizontal, false,
                     "\xC3\xA9T\xC3\xA9"}));

struct BadMetadataCase {
  const char* metadata;
  int column;  // kept when it was read before the failure
  const char* fragment;
};

void PrintTo(const BadMetadataCase& c, std::ostream* os) {
  *os << c.metadata;
}

class BadWordMetadata : public ::testing::TestWithParam<BadMetadataCase> {};

TEST_P(BadWordMetadata, IsLoggedAndLeavesTheWordWithoutText) {
  LogCapture log;
  const UXWord word(GetParam().metadata);
  EXPECT_FALSE(word.ActualWord);
  EXPECT_EQ(word.Column, GetParam().column);
  // In each bad case the row was either never reached or was itself the field that failed, so it
  // keeps its default.
  EXPECT_EQ(word.Row, 0);
  const auto errors = log.Errors();
  // A failure logs two errors: first the whole string, then the reason.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], std::string("Invalid metadata - ") + GetParam().metadata);
  EXPECT_NE(errors[1].find(GetParam().fragment), std::string::npos) << errors[1];
}

// A wrong number of fields is noticed before any number is read, so "1,2,h" leaves the column at
// 0, and a trailing comma counts as a fifth field. A bad row comes after the column was stored, so
// the 7 remains. The last two values lie one step outside the signed 32-bit range at either end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWordMetadata,
    ::testing::Values(BadMetadataCase{"1,2,h,A,B", 0, "Invalid metadata - 1,2,h,A,B"},
                      BadMetadataCase{"1,2,h", 0, "Invalid metadata - 1,2,h"},
                      BadMetadataCase{"1,2,h,A,", 0, "Invalid metadata - 1,2,h,A,"},
                      BadMetadataCase{"", 0, "Invalid metadata - "},
                      BadMetadataCase{"x,0,h,TEA", 0, "column"},
                      BadMetadataCase{"7,y,h,TEA", 7, "row"}, BadMetadataCase{"7,,h,TEA", 7, "row"},
                      BadMetadataCase{"7,+,h,TEA", 7, "row"},
                      BadMetadataCase{"7,1 2,h,TEA", 7, "row"},
                      BadMetadataCase{"2147483648,0,h,TEA", 0, "outside 32 bits"},
                      BadMetadataCase{"7,-2147483649,h,TEA", 7, "outside 32 bits"}));

TEST(WordEquality, IsByExactWordOnly) {
  UXWord a("0,0,h,TEA");
  UXWord b("3,2,v,TEA");
  UXWord c("0,0,h,Tea");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Sharing a hash does not make the two equal, so the set below still has to compare the exact
  // words and accept Tea beside TEA.
  EXPECT_EQ(UXWordHash{}(a), UXWordHash{}(c));  // equal ignoring case: same bucket

  UXWordSet set;
  EXPECT_TRUE(set.Add(a));
  // Another position and direction do not make it a new word: the text alone decides.
  EXPECT_FALSE(set.Add(b));
  EXPECT_TRUE(set.Add(c));
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set[0].Column, 0);  // the first one stays, with its position
}

TEST(WordEquality, AWordWithoutTextCannotBeHashedOrAdded) {
  UXWordSet set;
  EXPECT_THROW(set.Add(UXWord()), std::invalid_argument);
  // The refused word must leave the set as it was.
  EXPECT_TRUE(set.Empty());
}

}  // namespace

namespace {

// The load's quick answer must never admit a string that the word's own parse and the grid's
// bound would refuse, and must admit the catalogue's own form; every width of every field is
// tried, since the quick answer reads the fields eight bytes at a time.
TEST(PlainWordStrings, AreToldWithinTheGridExactlyWhenTheParseAndTheBoundAgree) {
  // Widths from none to four characters, values around 255, and forms such as "+3", " 4" and
  // "0001" that the parse accepts though they are not in the plain form.
  const std::vector<std::string> numbers{"0",   "7",    "12", "99", "254", "255", "256",
                                         "999", "0001", "",   "-1", "+3",  " 4",  "1a"};
  const std::vector<std::string> directions{"h", "v", "hb", "vb", "H", "", "xhx", "bv"};
  const std::vector<std::string> words{"A",         "AT",  "STAR", "ABCDEFGHIJKL",         "",
                                       "\xC3\x89T", "A,B", "A B",  "abcdefghijklmnopqrstu"};
  // Refused strings log errors by design; capturing them keeps thousands of lines out of the test
  // output.
  LogCapture quiet;
  int admitted = 0;
  for (const auto& column : numbers) {
    for (const auto& row : numbers) {
      for (const auto& direction : directions) {
        for (const auto& word : words) {
          const std::string text = column + "," + row + "," + direction + "," + word;
          const UXWord parsed(text);
          // The reference answer. The text is checked first, so a word that failed to parse never
          // reaches FitsGrid.
          const bool fits = parsed.ActualWord && UXLevel::FitsGrid(parsed);
          const bool plain = UXWord::IsPlainWithin(text, UXLevel::MaxGridSide);
          // This direction holds without exception: whatever the quick check admits, the slow path
          // must accept too.
          if (plain) {
            ++admitted;
            EXPECT_TRUE(fits) << text;
          }
          // The reverse is demanded only of numbers with one to three digits. "+3" parses as 3 and
          // may fit, yet the quick check is free to turn it down.
          const bool digits = !column.empty() && !row.empty() && column.size() <= 3 &&
                              row.size() <= 3 &&
                              column.find_first_not_of("0123456789") == std::string::npos &&
                              row.find_first_not_of("0123456789") == std::string::npos;
          // A word of letters outside ASCII may fit by its letters and not by its bytes: the
          // quick answer leaves it to the parse.
          const bool ascii = word.find('\xC3') == std::string::npos;
          if (digits && fits && ascii && word.find(',') == std::string::npos) {
            EXPECT_TRUE(plain) << text;
          }
        }
      }
    }
  }
  // With nothing admitted, the first check above would have passed without ever being tested.
  EXPECT_GT(admitted, 0);
  // Here both answers must match exactly. The ends lie one apart: column 253 plus three letters
  // comes to 256, column 254 to 257. The last word has sixteen letters, two full steps of eight
  // bytes.
  for (const char* text : {"253,255,h,TEA", "254,255,h,TEA", "255,253,v,TEA", "0,254,v,TEA",
                           "255,0,h,AB", "0,255,vb,A", "1,2,h,ABCDEFGHIJKLMNOP"}) {
    const UXWord parsed(text);
    EXPECT_EQ(UXWord::IsPlainWithin(text, UXLevel::MaxGridSide),
              parsed.ActualWord && UXLevel::FitsGrid(parsed))
        << text;
  }
}

}  // namespace
