/*
 * Exercises the checks over a whole catalogue: its levels, sets, colours, pictures, dictionary and
 * the pace at which wheels grow. The first tests start from a small sound catalogue, break one
 * thing and look for the rule that reports it. The ramp tests build catalogues from short shape
 * strings instead, because only wheel sizes and word counts matter there, and compare the level
 * numbers and rules reported.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/CatalogueCheck.h"

using Quorlane::Tools::CatalogueCheck;
using Quorlane::Tools::CatalogueProblem;
using Quorlane::Tools::CatalogueRules;
using Quorlane::Tools::LevelRecord;
using Quorlane::Tools::PlacedWord;
using Quorlane::Tools::RampRules;
using Quorlane::Tools::ThemeRecord;

namespace {

class CatalogueCheckTest : public testing::Test {
 protected:
  CatalogueCheckTest() {
    rules.MinThemes = 1;
    rules.MinLevels = 2;
    rules.MinLevelsPerSet = 1;
    // An empty ramp turns those rules off. This catalogue would break them otherwise, as its
    // 4-letter wheel comes before its 3-letter one.
    rules.Ramp = {.Milestones = {}, .OpeningLevels = 0, .FewestWords = {}};
    // Sound as it stands: ART runs down from the A of STAR at column 2, and CAT runs down column 0
    // through the A of ACT in row 1. The tests below rely on there being no other fault.
    themes = {{"Harbour",
               "#1565C0",
               {{"Quay",
                 "#1E6091",
                 "misty-harbour",
                 {{"SATR", {{0, 0, true, "STAR", false}, {2, 0, false, "ART", false}}},
                  {"TCA", {{0, 1, true, "ACT", false}, {0, 0, false, "CAT", true}}}}}}}};
  }

  std::vector<CatalogueProblem> Check() const {
    // The dictionary holds lower-case words while the levels hold capitals, so a lookup succeeds
    // only because the checker asks in lower case. One picture name exists; any other counts as
    // missing.
    return CatalogueCheck::Check(
        themes, rules, [&](std::string_view w) { return dictionary.count(std::string(w)) > 0; },
        [](std::string_view name) { return name == "misty-harbour"; });
  }

  LevelRecord& Level(int i) { return themes[0].LevelSets[0].Levels[static_cast<std::size_t>(i)]; }

  CatalogueRules rules;
  std::vector<ThemeRecord> themes;
  std::set<std::string> dictionary{"star", "art", "act", "cat"};
};

}  // namespace

TEST_F(CatalogueCheckTest, ASoundCatalogueHasNoProblems) {
  const auto problems = Check();
  EXPECT_TRUE(problems.empty()) << problems[0].Where << ": " << problems[0].Detail;
}

TEST_F(CatalogueCheckTest, ALevelProblemNamesTheLevelAndTheRule) {
  // ACT then covers columns 2 to 4 of row 1 while CAT stays in column 0, so they neither cross nor
  // touch.
  Level(1).Words[0].Column = 2;  // ACT no longer meets CAT
  const auto problems = Check();
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].Where, "level 1 (Harbour / Quay, number 1)");
}

TEST_F(CatalogueCheckTest, AWordOutsideTheDictionaryIsReported) {
  dictionary.erase("art");
  const auto problems = Check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Rule, "dictionary");
}

TEST_F(CatalogueCheckTest, TheSameLettersOnTwoWheelsAreReportedEvenInAnotherOrder) {
  // Copying the whole level keeps its crossword sound. TRSA has the letters of SATR and does not
  // spell STAR around the wheel either, so the repeated wheel is the one fault, reported on the
  // later level.
  Level(1) = Level(0);
  Level(1).Characters = "TRSA";
  const auto problems = Check();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Rule, "unique-wheel");
  EXPECT_EQ(problems[0].Where, "level 1 (Harbour / Quay, number 1)");
}

struct SetFault {
  const char* name;
  void (*breakIt)(ThemeRecord&);
  const char* rule;
};

class CatalogueSetFaultTest : public CatalogueCheckTest,
                              public testing::WithParamInterface<SetFault> {};

TEST_P(CatalogueSetFaultTest, IsReported) {
  GetParam().breakIt(themes[0]);
  bool found = false;
  // One change may break several rules, so the expected one is looked for among all the problems.
  for (const auto& problem : Check())
    found = found || problem.Rule == GetParam().rule;
  EXPECT_TRUE(found);
}

// The functions capture nothing, which lets them convert to the plain pointer in SetFault.
// SetTooSmall leaves one level: enough for MinLevelsPerSet of 1, too few for MinLevels of 2.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CatalogueSetFaultTest,
    testing::Values(
        SetFault{"PaleColour", [](ThemeRecord& t) { t.LevelSets[0].Color = "#FFE066"; }, "colour"},
        SetFault{"ColourNotHex", [](ThemeRecord& t) { t.Color = "blue"; }, "colour"},
        SetFault{"NoName", [](ThemeRecord& t) { t.LevelSets[0].Name.clear(); }, "name"},
        SetFault{"PictureWithExtension",
                 [](ThemeRecord& t) { t.LevelSets[0].Background = "misty-harbour.png"; },
                 "background"},
        SetFault{"PictureMissing",
                 [](ThemeRecord& t) { t.LevelSets[0].Background = "pebble-beach"; }, "background"},
        SetFault{"SetTooSmall", [](ThemeRecord& t) { t.LevelSets[0].Levels.pop_back(); },
                 "level-count"}),
    [](const testing::TestParamInfo<SetFault>& info) { return info.param.name; });

// The ratio is 1.05 / (luminance + 0.05), so black gives 1.05 / 0.05 = 21 and white gives 1. Text
// that is not a hash and six hex digits gives no value.
TEST(CatalogueContrast, FollowsTheRelativeLuminanceFormula) {
  EXPECT_NEAR(*CatalogueCheck::ContrastWithWhite("#000000"), 21.0, 1e-9);
  EXPECT_NEAR(*CatalogueCheck::ContrastWithWhite("#ffffff"), 1.0, 1e-9);
  EXPECT_NEAR(*CatalogueCheck::ContrastWithWhite("#777777"), 4.48, 0.01);
  EXPECT_FALSE(CatalogueCheck::ContrastWithWhite("#12345").has_value());
  EXPECT_FALSE(CatalogueCheck::ContrastWithWhite("#12345G").has_value());
}

namespace {

// Only the wheel size and the word count matter to the ramp: "3/2 4/3" is a catalogue of a
// 3-letter wheel with two words, then a 4-letter one with three.
std::vector<ThemeRecord> Ramp(const std::string& shapes) {
  ThemeRecord theme{"Harbour", "#1565C0", {{"Quay", "#1E6091", "misty-harbour", {}}}};
  std::istringstream in(shapes);
  int letters = 0, words = 0;
  char slash = 0;
  // Reading a number stops at the slash, which is then read as a character; the loop ends when the
  // string runs out. Wheels can have at most 7 letters, the length of the alphabet used here.
  while (in >> letters >> slash >> words) {
    LevelRecord level{std::string("ABCDEFG").substr(0, static_cast<std::size_t>(letters)), {}};
    // Identical words on the same cells are no valid crossword, but CheckRamp only needs their
    // count.
    level.Words.assign(static_cast<std::size_t>(words), PlacedWord{0, 0, true, "ABC", false});
    theme.LevelSets[0].Levels.push_back(std::move(level));
  }
  return {theme};
}

// The shipped rules' shape, shortened: 4 letters within 3 levels, 5 within 6, an opening of 6.
RampRules ShortRamp() {
  // Milestones pair a wheel size with the number of levels it must appear within; FewestWords
  // pairs a wheel size with its least word count.
  return {
      .Milestones = {{4, 3}, {5, 6}}, .OpeningLevels = 6, .FewestWords = {{3, 2}, {4, 3}, {5, 4}}};
}

using LevelAndRule = std::pair<int, std::string>;

struct RampCase {
  const char* name;
  const char* shapes;
  std::vector<LevelAndRule> expected;
};

// GoogleTest finds this by argument lookup and prints the shapes when a case fails.
void PrintTo(const RampCase& ramp, std::ostream* out) {
  *out << ramp.shapes;
}

class CatalogueRampTest : public testing::TestWithParam<RampCase> {};

// Reads the number out of a Where such as "level 2 (Harbour / Quay, number 2)"; stoi stops at the
// space. It fits only problems that name a level, since stoi throws where no digits follow.
std::vector<LevelAndRule> LevelsAndRules(const std::vector<CatalogueProblem>& problems) {
  std::vector<LevelAndRule> found;
  for (const auto& problem : problems) {
    const auto number = problem.Where.substr(std::string("level ").size());
    found.emplace_back(std::stoi(number), problem.Rule);
  }
  return found;
}

}  // namespace

TEST_P(CatalogueRampTest, ReportsEachLevelWhereTheOpeningFallsBehind) {
  const auto problems = CatalogueCheck::CheckRamp(Ramp(GetParam().shapes), ShortRamp());
  EXPECT_EQ(LevelsAndRules(problems), GetParam().expected);
}

// Levels count from 0, and a missed milestone is reported at the last level of its span: no
// 4-letter wheel among the first 3 levels gives level 2. A catalogue shorter than the span reports
// at its own last level, so three 3-letter wheels miss both milestones at level 2.
INSTANTIATE_TEST_SUITE_P(
    Openings, CatalogueRampTest,
    testing::Values(
        // Past the opening a smaller wheel with fewer words may come back.
        RampCase{"AQuickRampPasses", "3/2 3/2 4/3 4/4 5/4 5/6 4/3", {}},
        RampCase{"FourLettersComeTooLate", "3/2 3/2 3/2 4/3 5/4 5/4", {{2, "ramp"}}},
        RampCase{"FiveLettersComeTooLate", "3/2 4/3 4/3 4/3 4/4 4/4 5/4", {{5, "ramp"}}},
        RampCase{"ACatalogueThatNeverGrowsMissesBoth", "3/2 3/2 3/2", {{2, "ramp"}, {2, "ramp"}}},
        RampCase{"AWheelShrinksInTheOpening", "3/2 4/3 3/2 4/3 5/4 5/4", {{2, "ramp-shrinks"}}},
        // Level 3 has five letters but fewer words than level 1's four; level 2 is the same
        // size as level 1 and may have fewer.
        RampCase{"ABiggerWheelHasFewerWords", "3/2 4/5 4/3 5/4 5/5 5/5", {{3, "ramp-words"}}},
        RampCase{"TooFewWordsAnywhere",
                 "3/2 4/2 5/4 5/4 5/4 5/4 5/3",
                 {{1, "too-few-words"}, {6, "too-few-words"}}}),
    [](const testing::TestParamInfo<RampCase>& info) { return info.param.name; });

TEST(CatalogueRampMessages, NameTheSpanAndTheLevelThatComesAfterIt) {
  // The message mixes a count with an index: "first 3 levels" are levels 0 to 2, and "level 4" is
  // the fifth wheel.
  auto problems = CatalogueCheck::CheckRamp(Ramp("3/2 3/2 3/2 3/2 4/3 5/4"), ShortRamp());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Where, "level 2 (Harbour / Quay, number 2)");
  EXPECT_EQ(problems[0].Detail,
            "no wheel of 4 letters or more among the first 3 levels; the first is level 4");

  // The opening is 6 levels but only 4 exist, so the message names 4.
  problems = CatalogueCheck::CheckRamp(Ramp("3/2 4/5 5/4 5/5"), ShortRamp());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Detail,
            "4 words on 5 letters, fewer than the 5 words of level 1 on 4; over the first 4 "
            "levels a bigger wheel never has fewer words");
}

TEST(CatalogueRampRules, AreCheckedWithTheRestOfTheCatalogue) {
  CatalogueRules rules;
  rules.MinThemes = 1;
  rules.MinLevels = 1;
  rules.MinLevelsPerSet = 1;
  rules.Ramp = ShortRamp();
  bool found = false;
  // The filler words break crossword rules too, so only the presence of "ramp" is checked.
  for (const auto& problem : CatalogueCheck::Check(Ramp("3/2 3/2 3/2 4/3 5/4 5/4"), rules))
    found = found || problem.Rule == "ramp";
  EXPECT_TRUE(found);
}
