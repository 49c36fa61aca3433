#include "model/DictionaryManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "model/WordHash.h"
#include "util/JsonResource.h"
#include "util/Log.h"
#include "util/StringExtensions.h"

namespace Quorlane::Manager {
namespace {

using Libraries::Extensions::StringExtensions;

// The line scan and the hash read a word's bytes as one integer, first byte lowest.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t High = 0x8080808080808080ull;
constexpr std::uint64_t Seed = 0x9E3779B97F4A7C15ull;

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::uint64_t Load64(const char* p) {
  std::uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// The high bit of each byte that is a line feed; the lowest one marked is always the first
// line feed (a borrow can only mark bytes above it).
std::uint64_t LineFeeds(std::uint64_t bytes) {
  const std::uint64_t x = bytes ^ ('\n' * Ones);
  return (x - Ones) & ~x & High;
}

// A multiply-xorshift finaliser: every bit of the input reaches the low and high bits.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 32;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  return x;
}

// The end of every word's hash: its last zero to seven bytes, and its length.
std::uint64_t Finish(std::uint64_t hash, std::uint64_t tail, std::size_t length) {
  return Mix(hash ^ Model::WordHash::Upper(tail) ^ (static_cast<std::uint64_t>(length) << 56));
}

// The word's eight-byte steps with their ASCII letters upper-cased; the line scan hashes a
// line the same way as it finds the line's end, so the two must agree.
std::uint64_t Fold(std::string_view word, std::uint64_t& seen) {
  const char* p = word.data();
  std::size_t n = word.size();
  std::uint64_t hash = Seed;
  for (; n >= 8; n -= 8, p += 8) {
    const std::uint64_t bytes = Load64(p);
    seen |= bytes;
    hash = Mix(hash ^ Model::WordHash::Upper(bytes));
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, p, n);
  seen |= tail;
  return Finish(hash, tail, word.size());
}

// Ignores case as StringExtensions::EqualsIgnoreCase does: a word with a letter outside
// ASCII is hashed as its upper-cased form, whose ASCII letters fold to themselves.
std::uint64_t HashOf(std::string_view word) {
  std::uint64_t seen = 0;
  const std::uint64_t hash = Fold(word, seen);
  if ((seen & High) == 0)
    return hash;
  return Fold(StringExtensions::ToUpperInvariant(word), seen);
}

}  // namespace

DictionaryManager::DictionaryManager() {
  ClaimInstance();
}

void DictionaryManager::Start(std::string_view resourcePath) {
  try {
    std::string read = Libraries::Resources::LoadText(resourcePath);
    // A line feed after an earlier list that ends without one, whose last word ends at the
    // text's end, keeps that word apart from this list's first.
    const bool separate = !text.empty() && text.back() != '\n';
    if (text.size() + separate + read.size() > std::numeric_limits<std::uint32_t>::max())
      throw Libraries::ResourceError("the word list is larger than 4 GiB");
    if (separate)
      text += '\n';
    const std::size_t begin = text.size();
    if (text.empty())
      text = std::move(read);
    else
      text += read;
    // Sized from the bytes at about eight a word (the shipped list averages nine and a half,
    // with its line feed), which also bounds it: a list of empty lines reserves no table of
    // millions. A denser list grows the table as it is read.
    const auto placeBits = static_cast<unsigned>(std::bit_width(text.size()));
    Resize(count + (text.size() - begin) / 8 + 1, std::min(MostTagBits, 32 - placeBits));
    // Lines as StorageUtility::ReadAllLines gives them: split at line feeds, trimmed. Each
    // line's bytes are read once more, eight at a time, by the hash. A word's slot is a
    // cache miss anywhere in the table: it is fetched while the next few lines are split,
    // and the words go in, in order, that many lines later.
    struct Line {
      std::size_t Offset;
      std::size_t Length;
      std::uint64_t Hash;
    };
    constexpr std::size_t Ahead = 8;
    std::array<Line, Ahead> waiting{};
    std::size_t lineCount = 0;
    char* const all = text.data();
    char* const last = all + text.size();
    // A word whose first slot is free goes in here; any other, and one that fills the
    // table, through Add, which may grow the table.
    Slot* table = slots.get();
    std::size_t mask = capacity - 1;
    const auto insert = [&](const Line& due) {
      const std::size_t slot = due.Hash & mask;
      if (table[slot] == 0 && due.Length != 0 && 4 * (count + 1) <= 3 * capacity) {
        table[slot] = static_cast<Slot>((due.Offset + 1) << tagBits) | TagOf(due.Hash);
        ++count;
        return;
      }
      Add(due.Offset, due.Length, due.Hash);
      table = slots.get();
      mask = capacity - 1;
    };
    const auto push = [&](const char* word, std::size_t length, std::uint64_t hash) {
      __builtin_prefetch(&table[hash & mask]);
      Line& due = waiting[lineCount % Ahead];
      if (lineCount >= Ahead)
        insert(due);
      due = Line{static_cast<std::size_t>(word - all), length, hash};
      ++lineCount;
    };
    // One pass eight bytes at a time finds a line's end and hashes it; a line that needs
    // trimming, or lies in the text's last eight bytes, takes the byte-wise road.
    char* start = all + begin;
    while (true) {
      std::uint64_t hash = Seed;
      std::uint64_t seen = 0;
      std::uint64_t feeds = 0;
      std::uint64_t bytes = 0;
      char* at = start;
      for (; last - at >= 8; at += 8) {
        bytes = Load64(at);
        feeds = LineFeeds(bytes);
        if (feeds != 0)
          break;
        seen |= bytes;
        hash = Mix(hash ^ Model::WordHash::Upper(bytes));
      }
      char* end = nullptr;
      if (feeds != 0) {
        const auto before = static_cast<unsigned>(std::countr_zero(feeds)) / 8;
        end = at + before;
        const auto length = static_cast<std::size_t>(end - start);
        if (length == 0 || (!IsWhiteSpace(*start) && !IsWhiteSpace(end[-1]))) {
          const std::uint64_t tail =
              before == 0 ? 0 : bytes & (~std::uint64_t{0} >> (64 - 8 * before));
          seen |= tail;
          push(start, length,
               (seen & High) == 0 ? Finish(hash, tail, length)
                                  : HashOf(std::string_view(start, length)));
          start = end + 1;
          continue;
        }
      } else {
        end = static_cast<char*>(std::memchr(at, '\n', static_cast<std::size_t>(last - at)));
      }
      char* lineEnd = end == nullptr ? last : end;
      while (start < lineEnd && IsWhiteSpace(*start))
        ++start;
      while (lineEnd > start && IsWhiteSpace(lineEnd[-1]))
        --lineEnd;
      // The last line too: a word ends at a line feed or at the text's end, so trailing
      // white space cut from the list's last word must not stay after it.
      if (lineEnd < last)
        *lineEnd = '\n';
      const auto length = static_cast<std::size_t>(lineEnd - start);
      push(start, length, HashOf(std::string_view(start, length)));
      if (end == nullptr)
        break;
      start = end + 1;
    }
    for (std::size_t i = lineCount > Ahead ? lineCount - Ahead : 0; i < lineCount; ++i) {
      insert(waiting[i % Ahead]);
    }
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(std::string("Dictionary not loaded, extra words will not count - ") +
                          e.what());
  }
}

std::string_view DictionaryManager::WordAt(Slot slot) const {
  const std::size_t offset = (slot >> tagBits) - 1;
  const char* word = text.data() + offset;
  const std::size_t rest = text.size() - offset;
  const void* end = std::memchr(word, '\n', rest);
  return {word,
          end == nullptr ? rest : static_cast<std::size_t>(static_cast<const char*>(end) - word)};
}

std::size_t DictionaryManager::SlotOf(std::string_view word, std::uint64_t hash) const {
  const std::size_t mask = capacity - 1;
  const Slot tag = TagOf(hash);
  const Slot tagMask = (Slot{1} << tagBits) - 1;
  std::size_t slot = static_cast<std::size_t>(hash) & mask;
  // No test of the lengths first: the two cases of a letter may differ in bytes.
  while (true) {
    const Slot here = slots[slot];
    if (here == 0 ||
        ((here & tagMask) == tag && StringExtensions::EqualsIgnoreCase(WordAt(here), word))) {
      return slot;
    }
    slot = (slot + 1) & mask;
  }
}

void DictionaryManager::Add(std::size_t offset, std::size_t length, std::uint64_t hash) {
  if (length == 0) {
    holdsEmptyWord = true;
    return;
  }
  if (4 * (count + 1) > 3 * capacity)
    Resize(2 * (count + 1), tagBits);
  const std::size_t slot = SlotOf(std::string_view(text.data() + offset, length), hash);
  if (slots[slot] == 0) {
    slots[slot] = static_cast<Slot>((offset + 1) << tagBits) | TagOf(hash);
    ++count;
  }
}

// Room for `words` words with the table at most three quarters full, and every slot laid out
// again when a longer text leaves fewer bits for the hash.
void DictionaryManager::Resize(std::size_t words, unsigned wantedTagBits) {
  const std::size_t wanted =
      std::max(capacity, std::bit_ceil(std::max<std::size_t>(16, words + words / 3 + 1)));
  if (wanted == capacity && wantedTagBits == tagBits)
    return;
  auto* fresh = static_cast<Slot*>(std::calloc(wanted, sizeof(Slot)));
  if (fresh == nullptr)
    throw std::bad_alloc();
  Table old = std::exchange(slots, Table(fresh));
  const std::size_t oldCapacity = std::exchange(capacity, wanted);
  const unsigned oldTagBits = std::exchange(tagBits, wantedTagBits);
  for (std::size_t i = 0; i < oldCapacity; ++i) {
    if (old[i] == 0)
      continue;
    const std::size_t offset = (old[i] >> oldTagBits) - 1;
    const Slot moved = static_cast<Slot>((offset + 1) << tagBits);
    const std::string_view word = WordAt(moved);
    const std::uint64_t hash = HashOf(word);
    slots[SlotOf(word, hash)] = moved | TagOf(hash);
  }
}

bool DictionaryManager::WordExistsInDictionary(std::string_view word) const {
  if (word.empty())
    return holdsEmptyWord;
  return capacity != 0 && slots[SlotOf(word, HashOf(word))] != 0;
}

}  // namespace Quorlane::Manager
