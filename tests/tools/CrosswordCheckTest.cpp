/*
 * Checks the rules for a single level's crossword and its letter wheel. Most cases copy one valid
 * level, make a change and look for the rule that should report it; the wheel cases call
 * ReadsAroundWheel directly with a word and a wheel. Rules and HasRule reduce the reported
 * problems to rule names, so wording matters only in the test that reads Detail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tools/levelgen/CrosswordCheck.h"

using Quorlane::Tools::CrosswordCheck;
using Quorlane::Tools::LevelRecord;
using Quorlane::Tools::PlacedWord;
using Quorlane::Tools::Problem;

namespace {

//   S T A R
//   . . R .
//   . . T .
// STAR across, ART down from its A.
LevelRecord ValidLevel() {
  // Each placed word is column, row, whether it runs across, its text and whether it is the coin
  // word. ART is already the coin word, so marking STAR as well is enough to break that rule.
  return {"SATR", {{0, 0, true, "STAR", false}, {2, 0, false, "ART", true}}};
}

// Keeps order and repeats, so callers can count how often a rule was reported.
std::vector<std::string> Rules(const std::vector<Problem>& problems) {
  std::vector<std::string> rules;
  for (const auto& p : problems)
    rules.push_back(p.Rule);
  return rules;
}

bool HasRule(const std::vector<Problem>& problems, const std::string& rule) {
  const auto rules = Rules(problems);
  return std::find(rules.begin(), rules.end(), rule) != rules.end();
}

}  // namespace

TEST(CrosswordCheck, AWellFormedLevelPasses) {
  EXPECT_TRUE(CrosswordCheck::Check(ValidLevel()).empty());
}

struct BrokenLevel {
  const char* name;
  std::function<void(LevelRecord&)> breakIt;
  const char* rule;
};

class BrokenLevelTest : public testing::TestWithParam<BrokenLevel> {};

// A change may break more than one rule, so the test asks only that the expected one is among them
// and prints the whole list if it is not.
TEST_P(BrokenLevelTest, IsReportedUnderItsRule) {
  LevelRecord level = ValidLevel();
  GetParam().breakIt(level);
  const auto problems = CrosswordCheck::Check(level);
  EXPECT_TRUE(HasRule(problems, GetParam().rule))
      << "got: " << testing::PrintToString(Rules(problems));
}

// The short cases work on the wheel SATR: ARE needs an E it lacks and ATT a second T. STAR moved
// to column 5 reaches column 8, and ART moved to row 8 reaches row 10. The wheel ARST gives STAR
// away, read from its S and wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenLevelTest,
    testing::Values(
        // ART moved one column left: its A lands on STAR's T.
        BrokenLevel{"CrossingDisagrees", [](LevelRecord& l) { l.Words[1].Column = 1; }, "crossing"},
        // RAT across right under STAR touches it letter by letter.
        BrokenLevel{"ParallelWordsTouch",
                    [](LevelRecord& l) {
                      // RAT in row 1 puts R under S, A under T and T under A, so the columns read
                      // SR, TA and AT, none of them placed words.
                      l.Words = {{0, 0, true, "STAR", false}, {0, 1, true, "RAT", false}};
                    },
                    "adjacency"},
        // ART across right after STAR reads STARART.
        BrokenLevel{"WordsTouchEndToEnd",
                    [](LevelRecord& l) {
                      l.Words.push_back({4, 0, true, "ART", false});
                    },
                    "adjacency"},
        BrokenLevel{"WordCannotBeSpelled", [](LevelRecord& l) { l.Words[1].Word = "ARE"; },
                    "spellable"},
        BrokenLevel{"LetterUsedTooOften", [](LevelRecord& l) { l.Words[1].Word = "ATT"; },
                    "spellable"},
        // TAR down at column 6 shares no cell with anything.
        BrokenLevel{"WordIsDisconnected",
                    [](LevelRecord& l) {
                      l.Words.push_back({6, 0, false, "TAR", false});
                    },
                    "connected"},
        BrokenLevel{"WordCrossesNothing",
                    [](LevelRecord& l) {
                      // The same stray word as in the case before: it breaks two rules at once,
                      // and each has a case of its own.
                      l.Words.push_back({6, 0, false, "TAR", false});
                    },
                    "crosses-another"},
        BrokenLevel{"GridTooWide", [](LevelRecord& l) { l.Words[0].Column = 5; }, "grid-bounds"},
        BrokenLevel{"GridTooTall", [](LevelRecord& l) { l.Words[1].Row = 8; }, "grid-bounds"},
        BrokenLevel{"WordPlacedTwice", [](LevelRecord& l) { l.Words.push_back(l.Words[1]); },
                    "duplicate-word"},
        BrokenLevel{"TwoCoinWords", [](LevelRecord& l) { l.Words[0].IsCoin = true; }, "coin-words"},
        BrokenLevel{"LowerCaseWord", [](LevelRecord& l) { l.Words[1].Word = "art"; },
                    "word-format"},
        BrokenLevel{"TwoLetterWord", [](LevelRecord& l) { l.Words[1].Word = "AR"; }, "word-format"},
        BrokenLevel{"NoWords", [](LevelRecord& l) { l.Words.clear(); }, "no-words"},
        BrokenLevel{"WheelReadsTheBaseWord", [](LevelRecord& l) { l.Characters = "ARST"; },
                    "wheel-order"}),
    [](const testing::TestParamInfo<BrokenLevel>& info) { return info.param.name; });

// The crossing fault must come first in the list. Only part of its text is matched, so the message
// may say more around it.
TEST(CrosswordCheck, ProblemsNameTheWordsAndTheCell) {
  LevelRecord level = ValidLevel();
  level.Words[1].Column = 1;
  const auto problems = CrosswordCheck::Check(level);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].Rule, "crossing");
  EXPECT_NE(problems[0].Detail.find("ART and STAR disagree at column 1, row 0"), std::string::npos)
      << problems[0].Detail;
}

struct WheelCase {
  const char* word;
  const char* wheel;
  bool reads;
};

// A word reads if its letters follow one another around the circle, in one direction, from some
// starting letter.
class WheelOrderTest : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelOrderTest, ReadsAroundTheWheelInEitherDirectionFromAnyStart) {
  EXPECT_EQ(CrosswordCheck::ReadsAroundWheel(GetParam().word, GetParam().wheel), GetParam().reads)
      << GetParam().word << " on " << GetParam().wheel;
}

// NOON needs its two Os side by side: ONNO has them across the wrap, while in NONO the letters
// alternate all the way round. TOOLONG has more letters than its wheel.
INSTANTIATE_TEST_SUITE_P(Cases, WheelOrderTest,
                         testing::Values(WheelCase{"STAR", "STAR", true},
                                         WheelCase{"STAR", "ARST", true},   // from the third
                                         WheelCase{"STAR", "RATS", true},   // backwards
                                         WheelCase{"STAR", "TSRA", true},   // backwards, wrapped
                                         WheelCase{"STAR", "SATR", false},  // S is beside A, R
                                         WheelCase{"STAR", "TRSA", false},
                                         WheelCase{"NOON", "NONO", false},
                                         WheelCase{"NOON", "ONNO", true},
                                         WheelCase{"TOOLONG", "TOO", false}));

TEST(CrosswordCheck, ThreeLetterWheelsAreExemptFromTheWheelOrderRule) {
  // Three letters on a circle read in every order, so no order could pass.
  const LevelRecord level{"TCA", {{0, 1, true, "ACT", false}, {0, 0, false, "CAT", false}}};
  // Backwards from the A, TCA gives A, C, T. The word does read around the wheel, and yet Check
  // below reports nothing. The level also has no coin word, which is allowed.
  EXPECT_TRUE(CrosswordCheck::ReadsAroundWheel("ACT", "TCA"));
  EXPECT_TRUE(CrosswordCheck::Check(level).empty())
      << testing::PrintToString(Rules(CrosswordCheck::Check(level)));
}

TEST(CrosswordCheck, WordsMeetingOnlyAtACornerAreTouchingNothing) {
  // STAR across and TAR down from the cell diagonally below R's right: no shared side, so
  // no stray run, but TAR is left unconnected.
  LevelRecord level = ValidLevel();
  // ART fills column 2 and TAR column 4 from row 1 down, so column 3 stays empty between them.
  level.Words.push_back({4, 1, false, "TAR", false});
  const auto rules = Rules(CrosswordCheck::Check(level));
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "adjacency"), 0);
  // One stray word gives exactly one report, not one for each word it fails to reach.
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "connected"), 1);
}
