#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/levelgen/CatalogueCheck.h"

using Quorlane::Tools::CatalogueCheck;
using Quorlane::Tools::CatalogueProblem;
using Quorlane::Tools::CatalogueRules;
using Quorlane::Tools::LevelRecord;
using Quorlane::Tools::ThemeRecord;

namespace {

class CatalogueCheckTest : public testing::Test {
 protected:
  CatalogueCheckTest() {
    rules.MinThemes = 1;
    rules.MinLevels = 2;
    rules.MinLevelsPerSet = 1;
    themes = {{"Harbour",
               "#1565C0",
               {{"Quay",
                 "#1E6091",
                 "misty-harbour",
                 {{"SATR", {{0, 0, true, "STAR", false}, {2, 0, false, "ART", false}}},
                  {"TCA", {{0, 1, true, "ACT", false}, {0, 0, false, "CAT", true}}}}}}}};
  }

  std::vector<CatalogueProblem> Check() const {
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
  for (const auto& problem : Check())
    found = found || problem.Rule == GetParam().rule;
  EXPECT_TRUE(found);
}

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

TEST(CatalogueContrast, FollowsTheRelativeLuminanceFormula) {
  EXPECT_NEAR(*CatalogueCheck::ContrastWithWhite("#000000"), 21.0, 1e-9);
  EXPECT_NEAR(*CatalogueCheck::ContrastWithWhite("#ffffff"), 1.0, 1e-9);
  EXPECT_NEAR(*CatalogueCheck::ContrastWithWhite("#777777"), 4.48, 0.01);
  EXPECT_FALSE(CatalogueCheck::ContrastWithWhite("#12345").has_value());
  EXPECT_FALSE(CatalogueCheck::ContrastWithWhite("#12345G").has_value());
}
