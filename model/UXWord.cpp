#include "model/UXWord.h"

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "model/WordHash.h"
#include "util/Log.h"
#include "util/StringExtensions.h"

namespace Quorlane::Model::UX {
namespace {

using Libraries::Log;
using Libraries::Extensions::StringExtensions;

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Exactly four comma-separated fields, or none. The catalogue parses one string per word:
// a fixed array and a plain scan (the fields are a few bytes, too short for memchr to pay)
// keep this cheap.
std::optional<std::array<std::string_view, 4>> SplitIntoFourFields(std::string_view text) {
  std::array<std::string_view, 4> fields;
  std::size_t field = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ',')
      continue;
    if (field == 3)
      return std::nullopt;
    fields[field++] = text.substr(start, i - start);
    start = i + 1;
  }
  if (field != 3)
    return std::nullopt;
  fields[3] = text.substr(start);
  return fields;
}

// Decimal, with surrounding white space and one leading sign allowed.
int ParseInt32(std::string_view field, std::string_view name) {
  // Catalogue fields are one or two plain digits; nine digits cannot leave 32 bits.
  if (!field.empty() && field.size() <= 9) {
    int value = 0;
    std::size_t i = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
      value = value * 10 + (field[i] - '0');
    if (i == field.size())
      return value;
  }
  std::string_view text = field;
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) {
    throw std::invalid_argument(fmt::format("{} \"{}\" is not a decimal integer", name, field));
  }
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      throw std::invalid_argument(fmt::format("{} \"{}\" is not a decimal integer", name, field));
    }
    value = value * 10 + (c - '0');
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
      throw std::out_of_range(fmt::format("{} \"{}\" is outside 32 bits", name, field));
    }
  }
  if (negative)
    value = -value;
  if (value > std::numeric_limits<int>::max()) {
    throw std::out_of_range(fmt::format("{} \"{}\" is outside 32 bits", name, field));
  }
  return static_cast<int>(value);
}

bool ContainsIgnoringCase(std::string_view text, char lowerLetter) {
  for (char c : text) {
    if (c == lowerLetter || c == lowerLetter - ('a' - 'A'))
      return true;
  }
  return false;
}

}  // namespace

UXWord::UXWord(std::string_view metadata) {
  try {
    const auto split = SplitIntoFourFields(metadata);
    if (!split) {
      throw std::invalid_argument(fmt::format("Invalid metadata - {}", metadata));
    }
    const auto& fields = *split;
    Column = ParseInt32(fields[0], "column");
    Row = ParseInt32(fields[1], "row");
    Direction =
        ContainsIgnoringCase(fields[2], 'h') ? UX::Direction::Horizontal : UX::Direction::Vertical;
    ActualWord = std::string(fields[3]);
    IsSpecial = ContainsIgnoringCase(fields[2], 'b');
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Invalid metadata - {}", metadata));
    Log::Error(e.what());
  }
}

std::size_t UXWordHash::operator()(const UXWord& word) const {
  if (!word.ActualWord)
    throw std::invalid_argument("a word without text cannot be hashed");
  return static_cast<std::size_t>(WordHash::Of(*word.ActualWord));
}

}  // namespace Quorlane::Model::UX
