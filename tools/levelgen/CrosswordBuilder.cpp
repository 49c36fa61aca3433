/*
 * Builds a crossword around a base word by repeated randomised greedy attempts. Each attempt lays
 * the base on an empty canvas, orders the candidates roughly longest first, and puts each at its
 * best-scoring legal crossing until the target is met. Placements lists the possible spots, Fits
 * rules on each, and Place commits one to the grid. The best grid over the attempts is then
 * shifted so that its top left corner is at 0, 0.
 */
#include "tools/levelgen/CrosswordBuilder.h"

#include <algorithm>
#include <array>

namespace Quorlane::Tools {
namespace {

constexpr int kSide = 32;  // working canvas; words start near its middle
constexpr int kCentre = 12;

// The canvas of one attempt; a letter of 0 means an empty cell. Place keeps the letters,
// directions, bounds, words and crossing count in step, so changes should go through it.
struct Grid {
  std::array<char, kSide * kSide> letters{};
  // Whether a word across / down covers the cell.
  std::array<bool, kSide * kSide> across{};
  std::array<bool, kSide * kSide> down{};
  // The bounds start inside out so that the first word placed sets all four through min and max.
  int minColumn = kSide, maxColumn = -1, minRow = kSide, maxRow = -1;
  std::vector<PlacedWord> words;
  int crossings = 0;

  static int Index(int column, int row) { return row * kSide + column; }
  // Cells off the canvas read as empty, so callers can look at neighbours without checking the
  // range first.
  char At(int column, int row) const {
    if (column < 0 || row < 0 || column >= kSide || row >= kSide)
      return 0;
    return letters[static_cast<std::size_t>(Index(column, row))];
  }
};

struct Placement {
  int column = 0;
  int row = 0;
  bool horizontal = true;
  int crossings = 0;
  int area = 0;
};

// Whether word fits at (column, row) without breaking the grid, and with how many crossings.
bool Fits(const Grid& grid, const std::string& word, int column, int row, bool horizontal,
          const LevelLimits& limits, Placement& placement) {
  const int length = static_cast<int>(word.size());
  const int dc = horizontal ? 1 : 0;
  const int dr = horizontal ? 0 : 1;
  const int lastColumn = column + dc * (length - 1);
  const int lastRow = row + dr * (length - 1);
  // Keeps the word within cells 1 to 30 of the 32, which leaves a free margin around it and lets
  // the loop below index letters directly.
  if (column < 1 || row < 1 || lastColumn >= kSide - 1 || lastRow >= kSide - 1)
    return false;
  // The bounding box as it would be with this word added; the limits apply to the whole grid, not
  // to the word alone.
  const int minColumn = std::min(grid.minColumn, column);
  const int maxColumn = std::max(grid.maxColumn, lastColumn);
  const int minRow = std::min(grid.minRow, row);
  const int maxRow = std::max(grid.maxRow, lastRow);
  if (maxColumn - minColumn + 1 > limits.MaxColumns || maxRow - minRow + 1 > limits.MaxRows) {
    return false;
  }
  // Nothing may touch either end of the word.
  if (grid.At(column - dc, row - dr) != 0 || grid.At(lastColumn + dc, lastRow + dr) != 0) {
    return false;
  }
  int crossings = 0;
  for (int k = 0; k < length; ++k) {
    const int c = column + dc * k;
    const int r = row + dr * k;
    const auto cell = static_cast<std::size_t>(Grid::Index(c, r));
    const char existing = grid.letters[cell];
    if (existing != 0) {
      // A cell already covered in the same direction means the word would run over another along
      // the same line, which is no crossing even if the letters agree.
      const bool sameDirection = horizontal ? grid.across[cell] : grid.down[cell];
      if (existing != word[static_cast<std::size_t>(k)] || sameDirection)
        return false;
      ++crossings;
    } else if (grid.At(c + dr, r + dc) != 0 || grid.At(c - dr, r - dc) != 0) {
      return false;  // a new letter beside an existing one would make a stray run
    }
  }
  // Without a crossing the word would stand apart from the grid; with nothing but crossings it
  // would add no new letter.
  if (crossings == 0 || crossings == length)
    return false;
  placement = {column, row, horizontal, crossings,
               (maxColumn - minColumn + 1) * (maxRow - minRow + 1)};
  return true;
}

// Does no checking of its own: apart from the base word, a placement must have passed Fits against
// this same grid.
void Place(Grid& grid, const std::string& word, const Placement& placement) {
  const int dc = placement.horizontal ? 1 : 0;
  const int dr = placement.horizontal ? 0 : 1;
  const int length = static_cast<int>(word.size());
  for (int k = 0; k < length; ++k) {
    const int c = placement.column + dc * k;
    const int r = placement.row + dr * k;
    const auto cell = static_cast<std::size_t>(Grid::Index(c, r));
    grid.letters[cell] = word[static_cast<std::size_t>(k)];
    (placement.horizontal ? grid.across : grid.down)[cell] = true;
  }
  grid.minColumn = std::min(grid.minColumn, placement.column);
  grid.maxColumn = std::max(grid.maxColumn, placement.column + dc * (length - 1));
  grid.minRow = std::min(grid.minRow, placement.row);
  grid.maxRow = std::max(grid.maxRow, placement.row + dr * (length - 1));
  grid.crossings += placement.crossings;
  grid.words.push_back({placement.column, placement.row, placement.horizontal, word, false});
}

// Every placement of word that crosses a placed word at a shared letter.
std::vector<Placement> Placements(const Grid& grid, const std::string& word,
                                  const LevelLimits& limits) {
  std::vector<Placement> found;
  for (const auto& placed : grid.words) {
    // A crossing word always runs at right angles to the one it crosses.
    const bool horizontal = !placed.Horizontal;
    for (std::size_t i = 0; i < placed.Word.size(); ++i) {
      for (std::size_t j = 0; j < word.size(); ++j) {
        if (placed.Word[i] != word[j])
          continue;
        // Finds the shared cell, then steps back to the start of the new word. For a horizontal
        // word at (12, 12) with i = 2 and j = 1, the cell is (14, 12) and the new vertical word
        // starts at (14, 11).
        const int crossColumn = placed.Column + (placed.Horizontal ? static_cast<int>(i) : 0);
        const int crossRow = placed.Row + (placed.Horizontal ? 0 : static_cast<int>(i));
        const int column = crossColumn - (horizontal ? static_cast<int>(j) : 0);
        const int row = crossRow - (horizontal ? 0 : static_cast<int>(j));
        Placement placement;
        if (!Fits(grid, word, column, row, horizontal, limits, placement))
          continue;
        // A spot that crosses two placed words is reached once through each, so repeats are
        // dropped.
        const bool seen = std::any_of(found.begin(), found.end(), [&](const Placement& p) {
          return p.column == column && p.row == row && p.horizontal == horizontal;
        });
        if (!seen)
          found.push_back(placement);
      }
    }
  }
  return found;
}

}  // namespace

std::optional<std::vector<PlacedWord>> CrosswordBuilder::Build(const CrosswordRequest& request,
                                                               Libraries::Random& random) const {
  std::optional<Grid> best;
  double bestScore = 0.0;
  for (int attempt = 0; attempt < request.Attempts; ++attempt) {
    Grid grid;
    const bool horizontal = random.Range(0, 2) == 0;
    // The base skips Fits, which would refuse it for having no crossing. It must therefore fit the
    // canvas from cell 12 on, which leaves room for 20 letters.
    Place(grid, request.Base, {kCentre, kCentre, horizontal, 0, 0});

    std::vector<std::pair<double, const std::string*>> order;
    order.reserve(request.Candidates.size());
    for (const auto& word : request.Candidates) {
      // The sort key is the length plus a random share of LengthJitter. With a jitter of 0 the
      // order is strictly longest first, and the stable sort keeps ties in request order.
      order.emplace_back(
          static_cast<double>(word.size()) + request.LengthJitter * random.NextDouble(), &word);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    for (const auto& [key, word] : order) {
      // The base counts towards TargetWords.
      if (static_cast<int>(grid.words.size()) >= request.TargetWords)
        break;
      const auto placements = Placements(grid, *word, limits);
      // A word that fits nowhere now is not tried again in this attempt, even if later words would
      // have given it a crossing.
      if (placements.empty())
        continue;
      double chosenScore = -1e9;
      const Placement* chosen = nullptr;
      // The first crossing is required and earns nothing; each further one earns CrossingWeight.
      // At a weight of 1 that offsets 50 cells of area.
      for (const auto& p : placements) {
        // Compact grids read better on a phone; the nudge keeps attempts apart.
        const double score =
            request.CrossingWeight * (p.crossings - 1) - 0.02 * p.area + 0.5 * random.NextDouble();
        if (score > chosenScore) {
          chosenScore = score;
          chosen = &p;
        }
      }
      Place(grid, *word, *chosen);
    }

    const int placed = static_cast<int>(grid.words.size());
    // Each word after the base needs one crossing to join, so 5 words with 6 crossings have 6 - 4
    // = 2 extra.
    const int extraCrossings = grid.crossings - (placed - 1);
    const int area = (grid.maxColumn - grid.minColumn + 1) * (grid.maxRow - grid.minRow + 1);
    // Word count dominates at ordinary weights: 5 words, 2 extra crossings, weight 1 and an area
    // of 56 score 500 + 20 - 5.6 = 514.4.
    const double score = 100.0 * std::min(placed, request.TargetWords) +
                         10.0 * request.CrossingWeight * extraCrossings - 0.1 * area;
    // A tie keeps the earlier grid. The grid is moved from here, so whatever is needed from it
    // must be read above.
    if (!best || score > bestScore) {
      best = std::move(grid);
      bestScore = score;
    }
    // At weight 0 extra crossings score nothing, so a full grid could only be beaten on area and
    // the remaining attempts are skipped.
    if (placed >= request.TargetWords && request.CrossingWeight == 0.0)
      break;
  }
  // Also covers a request for no attempts, where best was never set.
  if (!best || static_cast<int>(best->words.size()) < request.MinWords)
    return std::nullopt;
  std::vector<PlacedWord> words = best->words;
  for (auto& word : words) {
    // Moves canvas coordinates to the grid's own: with minColumn 10, a word at column 12 ends up
    // at column 2.
    word.Column -= best->minColumn;
    word.Row -= best->minRow;
  }
  return words;
}

}  // namespace Quorlane::Tools
