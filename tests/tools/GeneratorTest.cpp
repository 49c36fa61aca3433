/*
 * Builds a small crossword catalogue from the machine's SCOWL word lists and tests the generator,
 * its shape curve, the writer's metadata and the shipped dictionary. The fixture loads words and a
 * plan before each of its tests; the generated themes then go either through the writer, to be
 * compared as text, or through the catalogue check, to be judged by rules. The curve, metadata and
 * dictionary tests do not use the fixture, so they still run where the word lists are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levelgen/CatalogueCheck.h"
#include "tools/levelgen/CatalogueWriter.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/WordSource.h"

using namespace Quorlane::Tools;

namespace {

const std::filesystem::path kScowl = "/usr/share/dict/scowl";

// A small catalogue from the real word lists: one theme of two sets.
class GeneratorTest : public testing::Test {
 protected:
  void SetUp() override {
    auto words = WordSource::LoadScowl(kScowl, 35, 3, 7);
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no body meets an
    // empty generator.
    if (!words.Error.empty())
      GTEST_SKIP() << words.Error;
    generator.emplace(words.Words);
    plan = {{"Harbour",
             "#1565C0",
             {{"Quay", "#1E6091", "misty-harbour", 15}, {"Pier", "#27607A", "pier", 25}}}};
  }

  std::string Written(std::uint64_t seed) const {
    const auto result = generator->Generate(plan, seed);
    EXPECT_TRUE(result.Error.empty()) << result.Error;
    std::ostringstream out;
    CatalogueWriter::WriteLevels(result.Themes, out);
    return out.str();
  }

  // Empty until SetUp has a word list to construct it from.
  std::optional<LevelGenerator> generator;
  std::vector<ThemePlan> plan;
};

}  // namespace

TEST_F(GeneratorTest, TheSameSeedWritesTheSameBytesAndAnotherSeedOthers) {
  EXPECT_EQ(Written(7), Written(7));
  EXPECT_NE(Written(7), Written(8));
}

TEST_F(GeneratorTest, EveryLevelKeepsTheCrosswordRulesAndTheCurveGrows) {
  const auto result = generator->Generate(plan, 7);
  CatalogueRules rules;
  rules.MinThemes = 1;
  // 15 levels of Quay plus 25 of Pier.
  rules.MinLevels = 40;
  // Forty levels squeeze the whole curve into what would be the opening of a full catalogue;
  // its milestones and fewest words still hold.
  rules.Ramp.OpeningLevels = 0;
  const auto problems = CatalogueCheck::Check(result.Themes, rules);
  // The message is evaluated only on failure, when the list has a first entry to read.
  EXPECT_TRUE(problems.empty()) << problems[0].Where << ": " << problems[0].Detail;

  // The curve runs on across the sets, so its two ends lie in different ones.
  const auto& first = result.Themes[0].LevelSets[0].Levels.front();
  const auto& last = result.Themes[0].LevelSets[1].Levels.back();
  EXPECT_EQ(first.Characters.size(), 3u);
  EXPECT_LE(first.Words.size(), 3u);
  EXPECT_GE(last.Characters.size(), 6u);
  EXPECT_GE(last.Words.size(), 6u);
}

TEST(CurveShape, StartsWithThreeLettersAndEndsWithSixOrSevenAndManyWords) {
  Quorlane::Libraries::Random random(1);
  struct Span {
    int first, last, wheelSize, minWords, maxWords;
  };
  // Both ends of a span are included: levels 0 to 2 have three letters, 3 to 19 have four, 20 to
  // 29 have five.
  for (const Span& span : {Span{0, 2, 3, 2, 3}, Span{3, 19, 4, 3, 4}, Span{20, 29, 5, 4, 6}}) {
    for (int i = span.first; i <= span.last; ++i) {
      const auto shape = LevelGenerator::ShapeFor(i, 1500, random);
      EXPECT_EQ(shape.WheelSize, span.wheelSize) << "level " << i;
      EXPECT_GE(shape.MinWords, span.minWords) << "level " << i;
      EXPECT_LE(shape.TargetWords, span.maxWords) << "level " << i;
    }
  }
  // Index 0 is both the first and the last level here, and the start of the curve wins.
  EXPECT_EQ(LevelGenerator::ShapeFor(0, 1, random).WheelSize, 3) << "a catalogue of one level";
  for (int i = 1400; i < 1500; ++i) {
    const auto shape = LevelGenerator::ShapeFor(i, 1500, random);
    EXPECT_GE(shape.WheelSize, 6);
    EXPECT_GE(shape.TargetWords, 6);
    EXPECT_LE(shape.TargetWords, 10);
  }
}

TEST(Metadata, WritesColumnRowDirectionAndWord) {
  // The first flag picks h or v, and the second appends b.
  EXPECT_EQ(CatalogueWriter::Metadata({0, 2, true, "STAR", true}), "0,2,hb,STAR");
  EXPECT_EQ(CatalogueWriter::Metadata({3, 0, false, "ANT", false}), "3,0,v,ANT");
}

TEST(ShippedDictionary, IsSortedLowerCaseAndFreeOfBlocklistedWords) {
  std::ifstream dictionary(std::string(GLIMMER_ASSETS_DIR) + "/Data/DictionaryUpdated.txt");
  const auto blocked = WordSource::LoadBlocklist(GLIMMER_BLOCKLIST);
  ASSERT_TRUE(dictionary) << "no shipped dictionary";
  ASSERT_TRUE(blocked.Error.empty()) << blocked.Error;
  // An empty blocklist would let any word through the search below.
  ASSERT_FALSE(blocked.Words.empty());
  std::string previous, word;
  int count = 0;
  while (std::getline(dictionary, word)) {
    ASSERT_TRUE(WordSource::IsLowerWord(word) && word.size() >= 2) << "\"" << word << "\"";
    // Strictly less also refuses duplicates. The empty start value sorts before any word.
    ASSERT_LT(previous, word);
    // The search needs the blocklist sorted by Text; the 0 is a filler, as the comparison reads
    // nothing else.
    ASSERT_FALSE(
        std::binary_search(blocked.Words.begin(), blocked.Words.end(), ScowlWord{word, 0},
                           [](const ScowlWord& a, const ScowlWord& b) { return a.Text < b.Text; }))
        << word;
    previous = word;
    ++count;
  }
  // Catches an empty or cut-off file, which the loop would pass.
  EXPECT_GT(count, 50000);
}
