#include "model/UXWord.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "util/Log.h"
#include "util/StringExtensions.h"

namespace Quorlane::Model::UX {
namespace {

using Libraries::Log;
using Libraries::Extensions::StringExtensions;

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

// Decimal, with surrounding white space and one leading sign allowed.
int ParseInt32(std::string_view field, std::string_view name) {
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
    const auto fields = SplitAtCommas(metadata);
    if (fields.size() != 4) {
      throw std::invalid_argument(fmt::format("Invalid metadata - {}", metadata));
    }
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
  return Libraries::Extensions::IgnoreCaseHash{}(*word.ActualWord);
}

}  // namespace Quorlane::Model::UX
