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

// The catalogue's own form, plain digits for column and row ("12,3,hb,STAR"), read in one
// scan; false sends anything else to the general parse, which also says what is wrong.
struct PlainFields {
  int Column = 0;
  int Row = 0;
  bool Horizontal = false;
  bool Special = false;
  std::string_view Word;
};

bool ReadPlainFields(std::string_view text, PlainFields& out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Up to nine digits and the comma after them: nine digits cannot leave 32 bits.
  const auto number = [&](int& value) {
    const char* const first = p;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && p - first < 9; ++p)
      digits = digits * 10 + (*p - '0');
    if (p == first || p == end || *p != ',')
      return false;
    value = digits;
    ++p;
    return true;
  };
  if (!number(out.Column) || !number(out.Row))
    return false;
  for (; p < end && *p != ','; ++p) {
    const char lower = static_cast<char>(*p | 0x20);
    out.Horizontal = out.Horizontal || lower == 'h';
    out.Special = out.Special || lower == 'b';
  }
  if (p == end)
    return false;
  ++p;
  for (const char* c = p; c < end; ++c) {
    if (*c == ',')
      return false;
  }
  out.Word = std::string_view(p, static_cast<std::size_t>(end - p));
  return true;
}

}  // namespace

UXWord::UXWord(std::string_view metadata) {
  if (const auto failure = Read(metadata)) {
    Log::Error(failure->first);
    Log::Error(failure->second);
  }
}

UXWord::UXWord(std::string_view metadata, Unlogged) {
  (void)Read(metadata);
}

bool UXWord::IsPlainWithin(std::string_view metadata, int side) {
  PlainFields plain;
  if (!ReadPlainFields(metadata, plain) || plain.Column >= side || plain.Row >= side)
    return false;
  // A letter takes at least one byte, so a word of few enough bytes needs no count.
  const int start = plain.Horizontal ? plain.Column : plain.Row;
  return plain.Word.size() <= static_cast<std::size_t>(side - start);
}

std::optional<std::pair<std::string, std::string>> UXWord::Read(std::string_view metadata) {
  if (PlainFields plain; ReadPlainFields(metadata, plain)) {
    Column = plain.Column;
    Row = plain.Row;
    Direction = plain.Horizontal ? UX::Direction::Horizontal : UX::Direction::Vertical;
    ActualWord.emplace(plain.Word);
    IsSpecial = plain.Special;
    return std::nullopt;
  }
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
    return std::pair{fmt::format("Invalid metadata - {}", metadata), std::string(e.what())};
  }
  return std::nullopt;
}

std::size_t UXWordHash::operator()(const UXWord& word) const {
  if (!word.ActualWord)
    throw std::invalid_argument("a word without text cannot be hashed");
  return static_cast<std::size_t>(WordHash::Of(*word.ActualWord));
}

}  // namespace Quorlane::Model::UX
