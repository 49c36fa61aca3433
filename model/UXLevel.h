#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Grid.h"
#include "model/OrderedSet.h"
#include "model/UXLetter.h"
#include "model/UXWord.h"

namespace Quorlane::Model::UX {

// Cells are shared so that a tile holding one stays valid if the grid is replaced.
using LetterGrid = Grid<std::shared_ptr<UXLetter>>;

// Exact comparison: every entry is stored upper-cased.
struct ExactTextHash {
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};
using ExtraWordSet = OrderedSet<std::string, ExactTextHash>;

// One level while it is played. Every public member is also a saved field, in this order
// (model/UXLevelJson.h names them).
class UXLevel {
 public:
  // The bounds of a level the game will play, far above any level of the catalogue (seven
  // letters, ten words, ten rows at most): they keep a damaged save or catalogue from asking
  // for a grid of billions of cells, or a wheel of a million letters.
  static constexpr int MaxGridSide = 256;
  static constexpr int MaxWheelLetters = 64;
  static constexpr int MaxWords = 256;

  std::optional<std::string> ThemeName;
  int ThemeNumber = 0;
  std::optional<std::string> ThemeColor;
  std::optional<std::string> LevelSetName;
  int LevelSetNumber = 0;
  std::optional<std::string> LevelSetColor;
  int LevelNumber = 0;
  int LevelsInLevelSet = 0;
  std::optional<std::string> Characters;
  std::optional<std::string> BackgroundImageName;
  // Fixed after loading. A saved null reads as an empty set: the lookups need a set.
  UXWordSet Words;
  // Absent until first needed; an empty cell is null.
  std::optional<LetterGrid> Letters;
  UXWordSet WordsFound;
  // Absent until the first extra word; entries upper-cased.
  std::optional<ExtraWordSet> ExtraWordsFound;
  int GlobalLevelNumber = 0;

  // Lookups ignore case. GetWord gives the first word of Words in listing order, or none.
  std::optional<UXWord> GetWord(std::string_view word) const;
  bool IsWordValid(std::string_view word) const;
  bool IsWordFound(std::string_view word) const;
  void SetWordFound(const UXWord& uxWord);
  bool IsExtraWordFound(std::string_view word) const;
  void AddExtraWordFound(std::string_view word);
  bool IsGameOver() const;

  // Grid size from the words, computed once and cached (Words does not change).
  int GetRows() const;
  int GetColumns() const;
  // Keeps a grid of the right size (a level read back keeps its cells); otherwise
  // replaces it with an empty one.
  void InitializeLettersIfNeeded();
  bool CanShowHint() const;
  // A random hidden cell; with two or more, never the first in row-major order.
  // None when no cell is hidden (callers check CanShowHint first).
  std::shared_ptr<UXLetter> GetLetterForHint() const;

  // Whether the word lies inside a MaxGridSide square grid, from row and column 0.
  static bool FitsGrid(const UXWord& word);

  // Why spelling words on the wheel could never finish the level, or none: no words, more
  // words or wheel letters than the bounds, a word without letters, outside the grid or
  // running neither across nor down, a word the wheel's letters cannot spell, two words
  // equal ignoring case (the second could never be found). Bounds are checked first and nothing is
  // allocated for the letters.
  std::optional<std::string> FindUnplayable() const;
  // Whether the wheel's letters hold every letter of `word` (ignoring case), each used once;
  // a wheel is read no further than MaxWheelLetters.
  bool CanSpell(std::string_view word) const;

  // Forgets found words, extra words and the grid, for a level handed out again.
  void ResetProgress();

 private:
  std::vector<std::shared_ptr<UXLetter>> GetNonNullLetters() const;

  mutable std::optional<int> rows;
  mutable std::optional<int> columns;
};

}  // namespace Quorlane::Model::UX
