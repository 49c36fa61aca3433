/*
 * Judges one finished level against the crossword rules and gathers every broken rule as a Problem
 * instead of stopping at the first. Check first looks at the wheel and each word on its own, then,
 * if all words are well formed and inside the play area, lays them on a letter grid to test how
 * they meet. The grid pass records which word owns each cell per direction, and uses that both to
 * join crossing words into groups and to recognise stray letter runs. CanSpell and
 * ReadsAroundWheel keep no state, so other code can call them alone.
 */
#include "tools/levelgen/CrosswordCheck.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <numeric>
#include <set>

namespace Quorlane::Tools {
namespace {

// Plain range comparisons keep the result independent of the locale. Empty text fails, so a word
// that passes has a first and a last letter.
bool IsUpperWord(std::string_view text) {
  if (text.empty())
    return false;
  for (char c : text) {
    if (c < 'A' || c > 'Z')
      return false;
  }
  return true;
}

// Signed, so that positions such as length - 1 can be compared with the int columns, rows and
// limits.
int Length(const PlacedWord& word) {
  return static_cast<int>(word.Word.size());
}

// Cell of letter k of a word.
std::pair<int, int> CellOf(const PlacedWord& word, int k) {
  return word.Horizontal ? std::pair{word.Column + k, word.Row}
                         : std::pair{word.Column, word.Row + k};
}

// Returns the root that stands for the group of word i. Each step also points i at its
// grandparent, which shortens the chain for later calls without changing any root.
int Find(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) {
    parent[static_cast<std::size_t>(i)] =
        parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    i = parent[static_cast<std::size_t>(i)];
  }
  return i;
}

// Checks whatever can be decided without a grid. Problems are appended, so one word can be
// reported under several rules.
void CheckWords(const LevelRecord& level, const LevelLimits& limits,
                std::vector<Problem>& problems) {
  const int wheelLength = static_cast<int>(level.Characters.size());
  if (!IsUpperWord(level.Characters) || wheelLength < limits.MinWordLength ||
      wheelLength > limits.MaxWordLength) {
    problems.push_back(
        {"characters", fmt::format("wheel letters \"{}\" must be {} to {} letters "
                                   "A-Z",
                                   level.Characters, limits.MinWordLength, limits.MaxWordLength)});
  }
  if (level.Words.empty())
    problems.push_back({"no-words", "the level has no words"});

  // Filled only with words that passed the format check, so a malformed word repeated is reported
  // for its format each time and not as a duplicate.
  std::set<std::string> seen;
  for (const auto& word : level.Words) {
    const int length = Length(word);
    if (!IsUpperWord(word.Word) || length < limits.MinWordLength || length > limits.MaxWordLength) {
      problems.push_back(
          {"word-format", fmt::format("\"{}\" must be {} to {} letters A-Z", word.Word,
                                      limits.MinWordLength, limits.MaxWordLength)});
      // The checks below assume a non-empty word: with length 0 the last cell would fall before
      // the first.
      continue;
    }
    if (!seen.insert(word.Word).second) {
      problems.push_back({"duplicate-word", fmt::format("{} is placed twice", word.Word)});
    }
    // Words run only right or down, so testing the first cell against 0 and the last against the
    // limits covers every cell between. With 8 columns, a three-letter across word at column 6
    // ends at column 8 and is refused.
    const auto [lastColumn, lastRow] = CellOf(word, length - 1);
    if (word.Column < 0 || word.Row < 0 || lastColumn >= limits.MaxColumns ||
        lastRow >= limits.MaxRows) {
      problems.push_back(
          {"grid-bounds",
           fmt::format("{} at column {}, row {} leaves the {} x {} play area", word.Word,
                       word.Column, word.Row, limits.MaxColumns, limits.MaxRows)});
    }
    if (!CrosswordCheck::CanSpell(word.Word, level.Characters)) {
      problems.push_back({"spellable", fmt::format("{} cannot be spelled from the wheel \"{}\"",
                                                   word.Word, level.Characters)});
    }
    // Three letters on a circle read in every order, so the rule starts at four.
    if (length == wheelLength && wheelLength >= 4 &&
        CrosswordCheck::ReadsAroundWheel(word.Word, level.Characters)) {
      problems.push_back({"wheel-order", fmt::format("{} reads around the wheel \"{}\"", word.Word,
                                                     level.Characters)});
    }
  }

  const auto coins = std::count_if(level.Words.begin(), level.Words.end(),
                                   [](const PlacedWord& w) { return w.IsCoin; });
  if (coins > 1) {
    problems.push_back({"coin-words", fmt::format("{} coin words; at most one", coins)});
  }
}

// Lays the words out and checks crossings, letter runs and connectivity. Needs words that
// passed the format and bounds checks.
void CheckGrid(const LevelRecord& level, const LevelLimits& limits,
               std::vector<Problem>& problems) {
  const int columns = limits.MaxColumns;
  const int rows = limits.MaxRows;
  // Row-major position: with 8 columns, column 3 of row 2 is 2 * 8 + 3 = 19. There is no range
  // check, and column 8 would silently land in the next row, which is why the bounds check has to
  // pass first.
  const auto index = [columns](int column, int row) {
    return static_cast<std::size_t>(row * columns + column);
  };
  // Zero marks an empty cell, which cannot be mistaken for a letter because placed words hold only
  // A-Z.
  std::vector<char> letters(static_cast<std::size_t>(columns * rows), 0);
  // Which word covers a cell, per direction (0 across, 1 down); -1 for none.
  std::array<std::vector<int>, 2> owner;
  owner[0].assign(letters.size(), -1);
  owner[1].assign(letters.size(), -1);

  const int count = static_cast<int>(level.Words.size());
  // Each word starts as its own group; crossings merge groups, and the connectivity check at the
  // end compares their roots.
  std::vector<int> parent(static_cast<std::size_t>(count));
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<bool> crosses(static_cast<std::size_t>(count), false);

  for (int w = 0; w < count; ++w) {
    const auto& word = level.Words[static_cast<std::size_t>(w)];
    const int direction = word.Horizontal ? 0 : 1;
    for (int k = 0; k < Length(word); ++k) {
      const auto [column, row] = CellOf(word, k);
      const auto cell = index(column, row);
      const char letter = word.Word[static_cast<std::size_t>(k)];
      if (letters[cell] != 0 && letters[cell] != letter) {
        // A filled cell has an owner in at least one direction, so when there is no across owner
        // the down owner is a valid index.
        const int other = owner[0][cell] >= 0 ? owner[0][cell] : owner[1][cell];
        problems.push_back(
            {"crossing", fmt::format("{} and {} disagree at column {}, row {}: {} against {}",
                                     word.Word, level.Words[static_cast<std::size_t>(other)].Word,
                                     column, row, letter, letters[cell])});
      }
      // Two words in the same direction may not share a cell even if the letters agree; only
      // perpendicular words can cross.
      if (owner[direction][cell] >= 0) {
        problems.push_back(
            {"adjacency",
             fmt::format("{} and {} overlap at column {}, row {}", word.Word,
                         level.Words[static_cast<std::size_t>(owner[direction][cell])].Word, column,
                         row)});
      }
      // Owner in the other direction, so a value of 0 or more means a real crossing. It counts for
      // connectivity even when the letters disagree, which keeps one wrong letter from also being
      // reported as a disconnected grid.
      const int across = owner[1 - direction][cell];
      if (across >= 0) {
        crosses[static_cast<std::size_t>(w)] = true;
        crosses[static_cast<std::size_t>(across)] = true;
        parent[static_cast<std::size_t>(Find(parent, w))] = Find(parent, across);
      }
      letters[cell] = letter;
      owner[direction][cell] = w;
    }
  }

  // Every maximal run of two or more letters, across and down, must be exactly one placed
  // word; anything else is letters touching side by side or end to end.
  for (int direction = 0; direction < 2; ++direction) {
    // A line is a row when reading across and a column when reading down; span is the number of
    // cells along it.
    const int lines = direction == 0 ? rows : columns;
    const int span = direction == 0 ? columns : rows;
    for (int line = 0; line < lines; ++line) {
      int start = 0;
      while (start < span) {
        const auto at = [&](int p) { return direction == 0 ? index(p, line) : index(line, p); };
        if (letters[at(start)] == 0) {
          ++start;
          continue;
        }
        // The run covers start up to but not including end, and the scan resumes at end, so no run
        // is read twice.
        int end = start;
        std::string run;
        while (end < span && letters[at(end)] != 0)
          run += letters[at(end++)];
        // A lone letter is normal here: it belongs to a word running the other way.
        if (run.size() >= 2) {
          // If CAT is followed directly by a letter of a down word, the across run has four
          // letters and its last cell has no across owner, so it is reported.
          const int first = owner[direction][at(start)];
          const bool isWord =
              first >= 0 && owner[direction][at(end - 1)] == first &&
              level.Words[static_cast<std::size_t>(first)].Word.size() == run.size();
          if (!isWord) {
            const int column = direction == 0 ? start : line;
            const int row = direction == 0 ? line : start;
            problems.push_back(
                {"adjacency", fmt::format("{} {} from column {}, row {} is not a placed word", run,
                                          direction == 0 ? "across" : "down", column, row)});
          }
        }
        start = end;
      }
    }
  }

  // A single word has nothing to cross, and an empty level has no word 0 to compare with.
  if (count < 2)
    return;
  for (int w = 0; w < count; ++w) {
    if (!crosses[static_cast<std::size_t>(w)]) {
      problems.push_back(
          {"crosses-another",
           fmt::format("{} crosses no other word", level.Words[static_cast<std::size_t>(w)].Word)});
    }
  }
  // Crossing something is not enough: two separate pairs of crossing words pass the loop above,
  // but the pair without word 0 is reported here.
  for (int w = 1; w < count; ++w) {
    if (Find(parent, w) != Find(parent, 0)) {
      problems.push_back({"connected", fmt::format("{} is not connected to {}",
                                                   level.Words[static_cast<std::size_t>(w)].Word,
                                                   level.Words[0].Word)});
    }
  }
}

}  // namespace

std::vector<Problem> CrosswordCheck::Check(const LevelRecord& level, const LevelLimits& limits) {
  std::vector<Problem> problems;
  CheckWords(level, limits, problems);
  // Only these two rules block the grid pass, since CheckGrid indexes its cells unchecked.
  // Duplicates, wheel problems and coin counts still let the layout be examined.
  const bool laidOut = std::none_of(problems.begin(), problems.end(), [](const Problem& p) {
    return p.Rule == "word-format" || p.Rule == "grid-bounds";
  });
  if (laidOut)
    CheckGrid(level, limits, problems);
  return problems;
}

bool CrosswordCheck::CanSpell(std::string_view word, std::string_view letters) {
  // One counter per byte value; the unsigned cast keeps a negative char from indexing before the
  // array.
  std::array<int, 256> available{};
  for (char c : letters)
    ++available[static_cast<unsigned char>(c)];
  for (char c : word) {
    // Spelling NOON from NOTE uses up the only O, so the second O takes its count to -1 and fails.
    if (--available[static_cast<unsigned char>(c)] < 0)
      return false;
  }
  return true;
}

bool CrosswordCheck::ReadsAroundWheel(std::string_view word, std::string_view wheel) {
  const int n = static_cast<int>(wheel.size());
  const int length = static_cast<int>(word.size());
  if (length == 0 || length > n)
    return false;
  for (int start = 0; start < n; ++start) {
    // Stepping by n - 1 modulo n walks backwards without negative indices: on five letters from 0
    // it visits 0, 4, 3, 2, 1.
    for (int step : {1, n - 1}) {
      int k = 0;
      while (k < length && wheel[static_cast<std::size_t>((start + step * k) % n)] ==
                               word[static_cast<std::size_t>(k)]) {
        ++k;
      }
      if (k == length)
        return true;
    }
  }
  return false;
}

}  // namespace Quorlane::Tools
