#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "util/StringExtensions.h"

namespace Quorlane::Model {

// A hash of text that ignores letter case, as StringExtensions::EqualsIgnoreCase does:
// texts equal ignoring case hash equal. Eight bytes are folded and mixed at a time; a
// byte-at-a-time FNV showed in both the catalogue's and the dictionary's load. A text with
// letters outside ASCII is hashed as its upper-cased form, whose ASCII letters are already
// folded, so both roads give one hash for one word.
class WordHash {
 public:
  static std::uint64_t Of(std::string_view text) {
    std::uint64_t seen = 0;
    const std::uint64_t hash = Fold(text, seen);
    // A byte with its high bit set belongs to a letter outside ASCII; such words are rare,
    // so they pay for a second pass rather than every word for a first one.
    if ((seen & 0x8080808080808080ull) == 0)
      return hash;
    return Fold(Libraries::Extensions::StringExtensions::ToUpperInvariant(text), seen);
  }

  // The ASCII lower-case letters of eight bytes upper-cased at once; every other byte,
  // those of UTF-8 sequences included, is left as it is.
  static std::uint64_t Upper(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    const std::uint64_t low7 = bytes & ~high;
    // Per byte, the high bit of low7 + k is set when low7 >= 0x80 - k; no byte carries.
    const std::uint64_t fromA = low7 + (0x80 - 'a') * ones;
    const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * ones;
    const std::uint64_t lower = fromA & ~pastZ & ~bytes & high;
    return bytes ^ (lower >> 2);
  }

 private:
  static constexpr std::uint64_t Seed = 0x9E3779B97F4A7C15ull;

  static std::uint64_t Load64(const char* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
  }
  static std::uint64_t Load32(const char* p) {
    std::uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
  }
  // Every byte of the text is in some load, and `seen` collects them all.
  static std::uint64_t Fold(std::string_view text, std::uint64_t& seen) {
    const char* p = text.data();
    std::size_t n = text.size();
    std::uint64_t hash = Mix(n ^ Seed);
    for (; n > 8; n -= 8, p += 8) {
      const std::uint64_t bytes = Load64(p);
      seen |= bytes;
      hash = Mix(hash ^ Upper(bytes));
    }
    // The last one to eight bytes, read as two overlapping halves (the length is mixed in).
    std::uint64_t tail = 0;
    if (n >= 4) {
      tail = Load32(p) | (static_cast<std::uint64_t>(Load32(p + n - 4)) << 32);
    } else if (n > 0) {
      tail = static_cast<unsigned char>(p[0]) |
             (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
             (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
    }
    seen |= tail;
    return Mix(hash ^ Upper(tail));
  }

  // A multiply-xorshift finaliser: every bit of the input reaches the low and high bits.
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
  }
};

}  // namespace Quorlane::Model
