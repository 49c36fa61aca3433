#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/validate/CatalogueValidator.h"
#include "tools/validate/ExtraWordIndex.h"
#include "util/Resources.h"

using Quorlane::Libraries::Resources;
using Quorlane::Tools::CatalogueRules;
using Quorlane::Tools::CatalogueValidator;
using Quorlane::Tools::ExtraWordIndex;
using Quorlane::Tools::RampRules;
using Quorlane::Tools::ValidationReport;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using WhereAndRule = std::pair<std::string, std::string>;

// The fixtures hold one theme with one set of two levels, too few for an opening.
CatalogueRules SmallCatalogue() {
  CatalogueRules rules;
  rules.MinThemes = 1;
  rules.MinLevels = 2;
  rules.MinLevelsPerSet = 2;
  rules.Ramp = {.Milestones = {}, .OpeningLevels = 0, .FewestWords = {}};
  return rules;
}

ValidationReport ValidateFixture(const std::string& name,
                                 const CatalogueRules& rules = SmallCatalogue()) {
  return CatalogueValidator::Validate(std::string(GLIMMER_TEST_DATA_DIR) + "/tools/" + name, rules);
}

std::vector<WhereAndRule> WheresAndRules(const ValidationReport& report) {
  std::vector<WhereAndRule> found;
  for (const auto& problem : report.Problems)
    found.emplace_back(problem.Where, problem.Rule);
  return found;
}

const std::string kLevel0 = "level 0 (Harbour / Quay, number 0)";
const std::string kLevel1 = "level 1 (Harbour / Quay, number 1)";
const std::string kSet = "set \"Harbour / Quay\"";

struct BrokenFixture {
  std::string Name;
  std::vector<WhereAndRule> Expected;
};

void PrintTo(const BrokenFixture& fixture, std::ostream* out) {
  *out << fixture.Name;
}

class BrokenFixtureTest : public testing::TestWithParam<BrokenFixture> {};

}  // namespace

TEST(CatalogueValidatorTest, ASoundFolderPassesAndCountsTheExtraWordsEachLevelOffers) {
  const auto report = ValidateFixture("sound");
  EXPECT_THAT(WheresAndRules(report), IsEmpty());
  EXPECT_EQ(report.Summary.Levels, 2);
  EXPECT_EQ(report.Summary.Words, 4);
  // SATR spells ARTS RAT RATS SAT TAR TARS TSAR besides its words STAR and ART; TCA spells
  // only its own ACT and CAT.
  EXPECT_THAT(report.ExtraWords, ElementsAre(7, 0));
}

TEST(CatalogueValidatorTest, AFolderWithoutACatalogueIsOneProblemAndNoSummary) {
  const auto report = ValidateFixture("no-such-folder");
  EXPECT_THAT(WheresAndRules(report), ElementsAre(WhereAndRule{"catalogue", "parsing"}));
  EXPECT_THAT(report.Themes, IsEmpty());
}

TEST(CatalogueValidatorTest, TheAssetsFolderIsRestoredAfterwards) {
  const auto before = Resources::AssetsFolder();
  ValidateFixture("sound");
  EXPECT_EQ(Resources::AssetsFolder(), before);
}

TEST_P(BrokenFixtureTest, FailsNamingTheLevelAndTheRule) {
  const auto report = ValidateFixture(GetParam().Name);
  EXPECT_FALSE(report.Passed());
  EXPECT_EQ(WheresAndRules(report), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    CatalogueValidatorTest, BrokenFixtureTest,
    testing::Values(
        BrokenFixture{"crossing", {{kLevel1, "crossing"}}},
        // TAR under STAR leaves ST and TA reading down.
        BrokenFixture{"parallel", {{kLevel0, "adjacency"}, {kLevel0, "adjacency"}}},
        BrokenFixture{"unspellable", {{kLevel0, "spellable"}}},
        // The loader only logs a bad word string and silently keeps the first of two equal
        // words; both must still surface. Level 1 is left with one word, which needs no
        // crossing.
        BrokenFixture{"dropped-words", {{kLevel0, "duplicate-word"}, {kLevel1, "parsing"}}},
        BrokenFixture{"missing-background", {{kSet, "background"}, {kSet, "background"}}}),
    [](const testing::TestParamInfo<BrokenFixture>& info) {
      std::string name = info.param.Name;
      std::erase(name, '-');
      return name;
    });

TEST(CatalogueValidatorTest, ACatalogueThatRampsTooSlowlyFailsNamingTheLevelsItWaitsThrough) {
  // Five 3-letter wheels, then the first with four letters; none with five.
  auto rules = SmallCatalogue();
  rules.Ramp = RampRules{};
  const auto report = ValidateFixture("slow-ramp", rules);
  ASSERT_THAT(WheresAndRules(report),
              ElementsAre(WhereAndRule{"level 4 (Harbour / Quay, number 4)", "ramp"},
                          WhereAndRule{"level 5 (Harbour / Quay, number 5)", "ramp"}));
  EXPECT_EQ(report.Problems[0].Detail,
            "no wheel of 4 letters or more among the first 5 levels; the first is level 5");
  EXPECT_EQ(report.Problems[1].Detail, "no wheel of 5 letters or more among the first 6 levels");
}

TEST(ExtraWordIndexTest, AWheelSpellsEachWordOnceUsingEachLetterAsOftenAsItAppears) {
  const ExtraWordIndex index({"tot", "Toot", "otto", "to", "tot", "t-o-t", ""});
  EXPECT_THAT(index.Spellable("TOT"), ElementsAre("TOT"));
  EXPECT_THAT(index.Spellable("otto"), ElementsAre("OTTO", "TOOT", "TOT"));
  EXPECT_THAT(index.Spellable("TOX"), IsEmpty());
}
