#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/Direction.h"
#include "model/OrderedSet.h"

namespace Quorlane::Model::UX {

// One word placed on the grid. Equality is by exact ActualWord only; position plays no part.
class UXWord {
 public:
  int Column = 0;
  int Row = 0;
  UX::Direction Direction = UX::Direction::Horizontal;
  std::optional<std::string> ActualWord;
  bool IsSpecial = false;

  UXWord() = default;
  // Parses "column,row,direction,word" ("0,2,hb,STAR"). A string that does not parse is
  // logged ("Invalid metadata - " and the string, then the error) and leaves the word
  // without text; members read before the failure keep their values.
  explicit UXWord(std::string_view metadata);
  // Parses as above but logs nothing, for a string that was already parsed and logged once.
  struct Unlogged {};
  UXWord(std::string_view metadata, Unlogged);

  // Whether the string is of the catalogue's own form ("12,3,hb,STAR", plain digits) with its
  // word inside a square grid of `side` cells from row and column 0, told without building the
  // word. False says only that the string must be parsed to know.
  static bool IsPlainWithin(std::string_view metadata, int side);

  friend bool operator==(const UXWord& a, const UXWord& b) { return a.ActualWord == b.ActualWord; }

 private:
  // The reasons to log when the string does not parse, or none.
  std::optional<std::pair<std::string, std::string>> Read(std::string_view metadata);
};

// Hash of the upper-cased word, so words equal ignoring case share a bucket. Throws
// std::invalid_argument for a word without text.
struct UXWordHash {
  std::size_t operator()(const UXWord& word) const;
};

using UXWordSet = OrderedSet<UXWord, UXWordHash>;

}  // namespace Quorlane::Model::UX
