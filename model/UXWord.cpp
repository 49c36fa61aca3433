#include "model/UXWord.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

namespace {

constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t High = 0x8080808080808080ull;

std::uint64_t Load64(const char* p) {
  std::uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The high bit of every byte equal to `byte`, and of no other.
std::uint64_t BytesEqual(std::uint64_t bytes, char byte) {
  const std::uint64_t t = bytes ^ (Ones * static_cast<unsigned char>(byte));
  return ~(((t & ~High) + ~High) | t | ~High);
}

// The high bit of every ASCII digit.
std::uint64_t Digits(std::uint64_t bytes) {
  const std::uint64_t low7 = bytes & ~High;
  const std::uint64_t fromZero = low7 + (0x80 - '0') * Ones;
  const std::uint64_t pastNine = low7 + (0x80 - '9' - 1) * Ones;
  return fromZero & ~pastNine & ~bytes & High;
}

// How many high bits are set; by a multiply, since the baseline target has no popcnt and
// std::popcount became a library call.
int CountOf(std::uint64_t highBits) {
  return static_cast<int>(((highBits >> 7) * Ones) >> 56);
}

// The high bits of the bytes from `first` up to `last` (exclusive), both 0 to 8.
std::uint64_t Span(int first, int last) {
  if (last <= first || first >= 8)
    return 0;
  const std::uint64_t upTo = last >= 8 ? ~0ull : (1ull << (8 * last)) - 1;
  return upTo & ~((1ull << (8 * first)) - 1) & High;
}

// The string of 8 to 16 bytes the catalogue writes ("12,3,hb,STAR"), column and row of one to
// three digits, tested eight bytes at a time: the byte-wise scan mispredicted a branch or two
// per word on the varying widths of the fields, and the load checks every word. False for
// anything else, which the byte-wise scan then decides.
bool IsShortPlainWithin(std::string_view text, int side) {
  const std::size_t n = text.size();
  if (n < 8 || n > 16)
    return false;
  // Bytes 0 to 7, and 8 to n - 1 from a load that ends with the text, its earlier bytes
  // shifted out.
  const std::uint64_t a = Load64(text.data());
  const std::uint64_t b = n == 8 ? 0 : Load64(text.data() + n - 8) >> (8 * (16 - n));
  const std::uint64_t commasA = BytesEqual(a, ',');
  const std::uint64_t commasB = n == 8 ? 0 : BytesEqual(b, ',') & Span(0, static_cast<int>(n) - 8);
  if (CountOf(commasA) + CountOf(commasB) != 3)
    return false;
  const int first = std::countr_zero(commasA) / 8;
  const std::uint64_t afterFirst = commasA & (commasA - 1);
  if (afterFirst == 0)
    return false;
  const int second = std::countr_zero(afterFirst) / 8;
  if (first < 1 || first > 3 || second - first - 1 < 1 || second - first - 1 > 3)
    return false;
  const std::uint64_t fields = Span(0, first) | Span(first + 1, second);
  if ((Digits(a) & fields) != fields)
    return false;
  const std::uint64_t afterSecond = afterFirst & (afterFirst - 1);
  const int third =
      afterSecond != 0 ? std::countr_zero(afterSecond) / 8 : 8 + std::countr_zero(commasB) / 8;
  const auto number = [&text](int from, int to) {
    int value = 0;
    for (int i = from; i < to; ++i)
      value = value * 10 + (text[static_cast<std::size_t>(i)] - '0');
    return value;
  };
  const int column = number(0, first);
  const int row = number(first + 1, second);
  if (column >= side || row >= side)
    return false;
  // The direction field lies between the second and the third comma; an h in either case
  // makes the word run across.
  const std::uint64_t h = Span(second + 1, third) & BytesEqual(a | (Ones * 0x20), 'h');
  const std::uint64_t hB = third > 8 ? Span(0, third - 8) & BytesEqual(b | (Ones * 0x20), 'h') : 0;
  const int start = (h | hB) != 0 ? column : row;
  // A letter takes at least one byte, so a word of few enough bytes needs no count.
  return n - static_cast<std::size_t>(third) - 1 <= static_cast<std::size_t>(side - start);
}

}  // namespace

bool UXWord::IsPlainWithin(std::string_view metadata, int side) {
  if (IsShortPlainWithin(metadata, side))
    return true;
  PlainFields plain;
  if (!ReadPlainFields(metadata, plain) || plain.Column >= side || plain.Row >= side)
    return false;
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
