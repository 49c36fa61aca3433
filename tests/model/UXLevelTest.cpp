/*
 * Tests the level model: the grid size derived from the words, the wheel letters, the choice of a
 * hint cell, and the record of found and extra words. The fixture gives each test a level with two
 * crossing words and no letter grid. Tests that need cells first create the grid, then set single
 * cells with PlaceCell and ask the level about them. Hint tests also seed the shared random
 * source, so their picks repeat from run to run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "model/UXLevel.h"
#include "util/EnumerableExtensions.h"

namespace {

using Quorlane::Libraries::Extensions::EnumerableExtensions;
using Quorlane::Model::UX::LetterGrid;
using Quorlane::Model::UX::LetterState;
using Quorlane::Model::UX::UXLetter;
using Quorlane::Model::UX::UXLevel;
using Quorlane::Model::UX::UXWord;

// TEA across from column 1 of row 0, ANT down from column 3 (sharing the A): 3 × 4.
class TeaAntLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Words.Add(UXWord("1,0,h,TEA"));
    level.Words.Add(UXWord("3,0,v,ANT"));
  }

  // The grid must exist before this is called, since Letters is dereferenced unchecked. Arguments
  // run row then column, whereas the word strings give the column first.
  void PlaceCell(int row, int column, LetterState state) {
    (*level.Letters)(row, column) = std::make_shared<UXLetter>(row, column, false, state);
  }

  UXLevel level;
};

// TEA starts at column 1 and has three letters, so the width is 1 + 3 = 4. ANT starts at row 0 and
// runs down three, so the height is 3.
TEST_F(TeaAntLevel, GridSizeComesFromTheWords) {
  EXPECT_EQ(level.GetRows(), 3);
  EXPECT_EQ(level.GetColumns(), 4);
}

TEST_F(TeaAntLevel, GridSizeCountsLetters) {
  UXLevel wide;
  wide.Words.Add(UXWord("0,0,h,CAF\xC3\x89"));        // É: one letter of two bytes
  wide.Words.Add(UXWord("0,0,v,\xF0\x9F\x98\x80X"));  // an emoji: one letter of four
  // Both words are five bytes long, so counting bytes would give 5 for each side instead of 4 and
  // 2.
  EXPECT_EQ(wide.GetColumns(), 4);
  EXPECT_EQ(wide.GetRows(), 2);
}

// Ignoring case, the wheel holds É twice and T and S once. Two É and a T can be spelled, three É
// or two T cannot, and a plain E does not count as É. The empty word needs no letter and so
// passes.
TEST(WheelLetters, SpellAWordOnlyWithEachLetterUsedOnceInEitherCase) {
  UXLevel level;
  level.Characters = "\xC3\x89T\xC3\xA9S";  // ÉTéS
  struct Case {
    const char* word;
    bool spells;
  };
  for (const Case& c : {Case{"\xC3\xA9t\xC3\xA9", true}, Case{"S\xC3\x89T\xC3\x89", true},
                        Case{"\xC3\xA9\xC3\xA9\xC3\xA9", false}, Case{"ETE", false}, Case{"", true},
                        Case{"TT", false}}) {
    EXPECT_EQ(level.CanSpell(c.word), c.spells) << c.word;
  }
  level.Characters.reset();
  EXPECT_FALSE(level.CanSpell("T"));
}

TEST_F(TeaAntLevel, InitializeKeepsARightSizedGridAndReplacesAWrongOne) {
  level.Letters.emplace(3, 4);
  PlaceCell(0, 1, LetterState::Revealed);
  const auto kept = (*level.Letters)(0, 1);
  level.InitializeLettersIfNeeded();
  // Compares pointers: the very same cell object must survive, not an equal copy.
  EXPECT_EQ((*level.Letters)(0, 1), kept);
  EXPECT_EQ(kept->LetterState, LetterState::Revealed);

  // Four by three has as many cells as three by four, so a check of the total alone would wrongly
  // keep this grid.
  level.Letters.emplace(4, 3);
  (*level.Letters)(0, 0) = std::make_shared<UXLetter>();
  level.InitializeLettersIfNeeded();
  ASSERT_EQ(level.Letters->Rows(), 3);
  ASSERT_EQ(level.Letters->Columns(), 4);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c)
      EXPECT_FALSE((*level.Letters)(r, c));
  }
}

TEST_F(TeaAntLevel, InitializeCreatesAnEmptyGridWhenAbsent) {
  level.InitializeLettersIfNeeded();
  ASSERT_TRUE(level.Letters);
  EXPECT_EQ(level.Letters->Rows(), 3);
  // A new grid holds null cells, which do not count as hidden letters.
  EXPECT_FALSE(level.CanShowHint());
}

// Going row by row, (0, 0) is the first hidden cell and is passed over. The revealed and hinted
// cells are no candidates, which leaves (0, 1) as the single possible pick.
TEST_F(TeaAntLevel, TheHintNeverPicksTheFirstOfTwoHiddenCells) {
  level.InitializeLettersIfNeeded();
  PlaceCell(0, 0, LetterState::Hidden);
  PlaceCell(0, 1, LetterState::Hidden);
  PlaceCell(0, 2, LetterState::Revealed);
  PlaceCell(1, 3, LetterState::HintRevealed);
  // One seed could miss the first cell by luck; fifty make that very unlikely.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    EnumerableExtensions::Seed(seed);
    ASSERT_TRUE(level.CanShowHint());
    const auto cell = level.GetLetterForHint();
    ASSERT_TRUE(cell);
    EXPECT_EQ(std::make_pair(cell->Row, cell->Column), std::make_pair(0, 1));
  }
}

TEST_F(TeaAntLevel, TheHintPicksEveryOtherHiddenCell) {
  level.InitializeLettersIfNeeded();
  PlaceCell(0, 1, LetterState::Hidden);
  PlaceCell(0, 2, LetterState::Hidden);
  PlaceCell(1, 3, LetterState::Hidden);
  PlaceCell(2, 3, LetterState::Hidden);
  std::map<std::pair<int, int>, int> picks;
  EnumerableExtensions::Seed(3);
  for (int i = 0; i < 600; ++i) {
    // Asking for a hint must leave the cell hidden, or the candidates would run out during the
    // loop.
    const auto cell = level.GetLetterForHint();
    ++picks[{cell->Row, cell->Column}];
  }
  EXPECT_EQ(picks.count({0, 1}), 0u);
  for (const auto& cell : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 3}}) {
    // Three candidates share 600 picks, about 200 each, so 120 leaves ample room for chance yet
    // catches a strongly uneven choice.
    EXPECT_GT(picks[cell], 120) << cell.first << "," << cell.second;
  }
}

TEST_F(TeaAntLevel, NoHintWithoutHiddenCells) {
  level.InitializeLettersIfNeeded();
  PlaceCell(0, 1, LetterState::Revealed);
  PlaceCell(1, 3, LetterState::HintRevealed);
  EXPECT_FALSE(level.CanShowHint());
  EXPECT_FALSE(level.GetLetterForHint());
  PlaceCell(2, 3, LetterState::Hidden);
  // The first hidden cell is passed over only while there is another one to offer.
  EXPECT_EQ(level.GetLetterForHint(), (*level.Letters)(2, 3));  // the only one
}

TEST_F(TeaAntLevel, WordLookupsIgnoreCase) {
  EXPECT_TRUE(level.IsWordValid("tea"));
  EXPECT_FALSE(level.IsWordValid("te"));
  // The asked word is not trimmed, so a leading blank makes it a different word.
  EXPECT_FALSE(level.IsWordValid(" tea"));
  const auto word = level.GetWord("tEa");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->ActualWord, "TEA");
  EXPECT_FALSE(level.GetWord("eat"));

  EXPECT_FALSE(level.IsWordFound("tea"));
  level.SetWordFound(*word);
  // Marking a word a second time must not count it twice, since the game ends once both words are
  // found.
  level.SetWordFound(*word);
  EXPECT_EQ(level.WordsFound.Count(), 1);
  EXPECT_TRUE(level.IsWordFound("Tea"));
  EXPECT_FALSE(level.IsGameOver());
  level.SetWordFound(*level.GetWord("ant"));
  EXPECT_TRUE(level.IsGameOver());
}

TEST_F(TeaAntLevel, GetWordGivesTheFirstListedOfWordsEqualIgnoringCase) {
  level.Words.Add(UXWord("0,2,h,Tea"));
  // Both spellings are in the set because its equality is exact. The column tells them apart: 1
  // for TEA, 0 for the later Tea.
  EXPECT_EQ(level.GetWord("TEA")->Column, 1);
  EXPECT_EQ(level.GetWord("tea")->ActualWord, "TEA");
}

TEST_F(TeaAntLevel, ExtraWordsAreStoredUpperCased) {
  EXPECT_FALSE(level.IsExtraWordFound("tea"));
  // Merely asking must not create the list; it appears with the first word added.
  EXPECT_FALSE(level.ExtraWordsFound);
  level.AddExtraWordFound("Tea");
  level.AddExtraWordFound("TEA");
  ASSERT_TRUE(level.ExtraWordsFound);
  ASSERT_EQ(level.ExtraWordsFound->Count(), 1);
  EXPECT_EQ((*level.ExtraWordsFound)[0], "TEA");
  for (const char* asked : {"tea", "TEA", "Tea"})
    EXPECT_TRUE(level.IsExtraWordFound(asked));
  EXPECT_FALSE(level.IsExtraWordFound("teas"));
}

}  // namespace
