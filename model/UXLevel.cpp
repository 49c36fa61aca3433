/*
 * Holds the rules of one level in play: looking up and recording words, sizing the letter grid,
 * choosing hints and judging whether a level can be finished. Grid words are found by a scan that
 * ignores case, extra words by their upper-cased text. The grid's size is derived from Words and
 * cached, so Words must be complete before the first size query. InitializeLettersIfNeeded makes a
 * grid of that size, and hints are drawn from its non-null cells.
 */
#include "model/UXLevel.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "util/EnumerableExtensions.h"
#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace Quorlane::Model::UX {
namespace {

using Libraries::Utf8;
using Libraries::Extensions::EnumerableExtensions;
using Libraries::Extensions::StringExtensions;

// Levels hold a handful of words: a scan is cheaper than keeping a second index in step.
const UXWord* FindIgnoringCase(const UXWordSet& words, std::string_view word) {
  for (const UXWord& candidate : words) {
    // A word without text is passed over, so it matches nothing, not even an empty query.
    if (candidate.ActualWord && StringExtensions::EqualsIgnoreCase(*candidate.ActualWord, word)) {
      return &candidate;
    }
  }
  return nullptr;
}

int Length(const UXWord& word) {
  // Counted in letters rather than bytes: an accented letter stored in two bytes still fills one
  // cell.
  return word.ActualWord ? static_cast<int>(Utf8::Count(*word.ActualWord)) : 0;
}

}  // namespace

std::optional<UXWord> UXLevel::GetWord(std::string_view word) const {
  const UXWord* found = FindIgnoringCase(Words, word);
  if (found == nullptr)
    return std::nullopt;
  return *found;
}

bool UXLevel::IsWordValid(std::string_view word) const {
  return FindIgnoringCase(Words, word) != nullptr;
}

bool UXLevel::IsWordFound(std::string_view word) const {
  return FindIgnoringCase(WordsFound, word) != nullptr;
}

void UXLevel::SetWordFound(const UXWord& uxWord) {
  // The set refuses a word equal to one it holds, so finding a word twice does not raise the count
  // IsGameOver compares. A word without text makes the hash throw.
  WordsFound.Add(uxWord);
}

bool UXLevel::IsExtraWordFound(std::string_view word) const {
  // The set compares exactly, so the query must be upper-cased the same way as AddExtraWordFound
  // does for its entries.
  return ExtraWordsFound && ExtraWordsFound->Contains(StringExtensions::ToUpperInvariant(word));
}

void UXLevel::AddExtraWordFound(std::string_view word) {
  if (!ExtraWordsFound)
    ExtraWordsFound.emplace();
  ExtraWordsFound->Add(StringExtensions::ToUpperInvariant(word));
}

bool UXLevel::IsGameOver() const {
  // Compares counts, not contents: it relies on SetWordFound being given only words of this level.
  // A level without words counts as over, 0 being equal to 0.
  return WordsFound.Count() == Words.Count();
}

int UXLevel::GetRows() const {
  if (!rows) {
    int result = 0;
    for (const UXWord& word : Words) {
      // A vertical word of five letters starting in row 2 fills rows 2 to 6 and needs 2 + 5 = 7
      // rows; a horizontal one there needs 2 + 1 = 3.
      const int extent = word.Direction == Direction::Vertical ? Length(word) : 1;
      result = std::max(result, word.Row + extent);
    }
    rows = result;
  }
  return *rows;
}

int UXLevel::GetColumns() const {
  if (!columns) {
    int result = 0;
    for (const UXWord& word : Words) {
      const int extent = word.Direction == Direction::Horizontal ? Length(word) : 1;
      result = std::max(result, word.Column + extent);
    }
    columns = result;
  }
  return *columns;
}

void UXLevel::InitializeLettersIfNeeded() {
  const int rowCount = GetRows();
  const int columnCount = GetColumns();
  if (Letters && Letters->Rows() == rowCount && Letters->Columns() == columnCount)
    return;
  Letters.emplace(rowCount, columnCount);
}

std::vector<std::shared_ptr<UXLetter>> UXLevel::GetNonNullLetters() const {
  std::vector<std::shared_ptr<UXLetter>> cells;
  if (!Letters)
    return cells;
  for (int r = 0; r < Letters->Rows(); ++r) {
    for (int c = 0; c < Letters->Columns(); ++c) {
      // The pointer is shared, not the cell copied, so a change made through the result shows in
      // the grid.
      if ((*Letters)(r, c))
        cells.push_back((*Letters)(r, c));
    }
  }
  return cells;
}

bool UXLevel::CanShowHint() const {
  const auto cells = GetNonNullLetters();
  // False while there is no grid, since the list of cells is then empty.
  return std::any_of(cells.begin(), cells.end(),
                     [](const auto& cell) { return cell->LetterState == LetterState::Hidden; });
}

std::shared_ptr<UXLetter> UXLevel::GetLetterForHint() const {
  auto hidden = GetNonNullLetters();
  // Filtering comes before the shuffle, so that the front cell is hidden whatever the order.
  std::erase_if(hidden, [](const auto& cell) { return cell->LetterState != LetterState::Hidden; });
  if (hidden.empty())
    return nullptr;
  EnumerableExtensions::Shuffle(hidden);
  return hidden.front();
}

bool UXLevel::FitsGrid(const UXWord& word) {
  // Rejecting negative and too large positions first keeps the cast and the subtraction below from
  // wrapping around. A horizontal word in column 250 then has 256 - 250 = 6 cells left.
  if (word.Row < 0 || word.Column < 0 || word.Row >= MaxGridSide || word.Column >= MaxGridSide)
    return false;
  const std::size_t start =
      static_cast<std::size_t>(word.Direction == Direction::Horizontal ? word.Column : word.Row);
  // Counts no further than the grid's side: a megabyte word costs no more than a short one.
  return !word.ActualWord || !Utf8::Exceeds(*word.ActualWord, MaxGridSide - start);
}

std::optional<std::string> UXLevel::FindUnplayable() const {
  if (Words.Empty())
    return "the level has no words";
  if (Words.Count() > MaxWords)
    return fmt::format("the level has {} words, more than {}", Words.Count(), MaxWords);
  if (Utf8::Exceeds(Characters.value_or(""), MaxWheelLetters)) {
    return fmt::format("the wheel has more than {} letters", MaxWheelLetters);
  }
  for (auto word = Words.begin(); word != Words.end(); ++word) {
    const std::string_view text = word->ActualWord ? *word->ActualWord : std::string_view();
    if (text.empty())
      return "a word has no letters";
    // The tile area would stack every letter of such a word on its first cell.
    if (word->Direction != Direction::Horizontal && word->Direction != Direction::Vertical)
      return fmt::format("the word {} runs neither across nor down", Utf8::Abridged(text));
    if (!FitsGrid(*word))
      return fmt::format("the word {} lies outside the grid", Utf8::Abridged(text));
    if (!CanSpell(text))
      return fmt::format("the wheel's letters cannot spell the word {}", Utf8::Abridged(text));
    // Earlier words have already passed the empty-text check, so their ActualWord can be
    // dereferenced. The pairwise scan stays bounded by MaxWords: 256 words make at most 32,640
    // comparisons.
    for (auto earlier = Words.begin(); earlier != word; ++earlier) {
      if (StringExtensions::EqualsIgnoreCase(*earlier->ActualWord, text))
        return fmt::format("the word {} is listed twice", Utf8::Abridged(text));
    }
  }
  return std::nullopt;
}

bool UXLevel::CanSpell(std::string_view word) const {
  std::string_view wheel = Characters ? std::string_view(*Characters) : std::string_view();
  std::array<char32_t, MaxWheelLetters> free{};
  std::size_t count = 0;
  for (; !wheel.empty() && count < free.size(); ++count) {
    const Utf8::Letter letter = Utf8::First(wheel);
    free[count] = Utf8::ToUpper(letter.CodePoint);
    wheel.remove_prefix(letter.Size);
  }
  while (!word.empty()) {
    const Utf8::Letter letter = Utf8::First(word);
    const char32_t wanted = Utf8::ToUpper(letter.CodePoint);
    // Only the first count entries are still free. With the wheel AAB, the word ABB takes A,
    // leaving B and A, then B, leaving A, and fails on the second B.
    const auto found = std::find(free.begin(), free.begin() + count, wanted);
    if (found == free.begin() + count)
      return false;
    // Taken: the last free letter moves into its place.
    *found = free[--count];
    word.remove_prefix(letter.Size);
  }
  return true;
}

void UXLevel::ResetProgress() {
  // The cached rows and columns stay, because they depend on Words alone. With Letters gone, the
  // next InitializeLettersIfNeeded builds an empty grid.
  WordsFound.Clear();
  ExtraWordsFound.reset();
  Letters.reset();
}

}  // namespace Quorlane::Model::UX
