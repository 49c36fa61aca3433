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

// The high bit of each byte that is zero, and of no other: no byte carries into the next.
std::uint64_t ZeroBytes(std::uint64_t x) {
  constexpr std::uint64_t Low7 = ~High;
  return ~(((x & Low7) + Low7) | x | Low7);
}

// Whether every byte is printable ASCII (a letter, digit or mark) or a line feed. A loop
// of its own, which the compiler makes sixteen bytes a step, costs less than checking
// each word's bytes as they are read.
bool PlainLines(std::string_view text) {
  unsigned char outside = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    outside |= static_cast<unsigned char>(static_cast<unsigned char>(byte - '!') > '~' - '!') &
               static_cast<unsigned char>(byte != '\n');
  }
  return outside == 0;
}

// The bytes below the lowest one marked in `feeds`; all of them when none is.
std::uint64_t BelowFirst(std::uint64_t feeds) {
  return ((feeds & (std::uint64_t{0} - feeds)) >> 7) - 1;
}

// The low `n` bytes of eight, for n up to eight.
std::uint64_t BytesMask(std::size_t n) {
  return ((std::uint64_t{1} << ((8 * n) & 63)) - 1) | (std::uint64_t{0} - (n >> 3));
}

// Where a word of printable ASCII sorts: its first two bytes upper-cased pick its run of
// words, and its next eight, as a big-endian number, its place in the run.
struct Head {
  std::uint32_t Prefix;
  std::uint64_t Key;
};

// The class of a word's third byte, upper-cased: none, a digit or mark before the letters,
// each letter, a mark after them; in the order the bytes sort. A table, as the classes of
// consecutive words' bytes follow no pattern a branch could guess.
constexpr std::array<std::uint8_t, 256> ThirdByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t byte = 1; byte < classes.size(); ++byte) {
    classes[byte] = byte < 'A' ? 1 : byte <= 'Z' ? static_cast<std::uint8_t>(2 + byte - 'A') : 28;
  }
  return classes;
}();

// From a word's key, whose highest byte is its third.
std::size_t ThirdByteOf(std::uint64_t key) {
  return ThirdByteClasses[key >> 56];
}

// From a word's first sixteen bytes, those past its end zero.
[[gnu::always_inline]] inline Head HeadOf(std::uint64_t low, std::uint64_t high) {
  low = Model::WordHash::Upper(low);
  high = Model::WordHash::Upper(high);
  return {static_cast<std::uint32_t>(((low & 0x7F) << 7) | ((low >> 8) & 0x7F)),
          __builtin_bswap64((low >> 16) | (high << 48))};
}

// Sixteen bytes from `p`, of which `available` may be read; `fill` stands for the others.
[[gnu::always_inline]] inline std::array<std::uint64_t, 2> Window(const char* p,
                                                                  std::size_t available,
                                                                  char fill) {
  if (available >= 16)
    return {Load64(p), Load64(p + 8)};
  std::array<char, 16> bytes;
  bytes.fill(fill);
  std::memcpy(bytes.data(), p, available);
  return {Load64(bytes.data()), Load64(bytes.data() + 8)};
}

// Orders words as they sort ignoring ASCII case, a word before the longer ones it begins.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(StringExtensions::ToUpperInvariant(a[i]));
    const auto y = static_cast<unsigned char>(StringExtensions::ToUpperInvariant(b[i]));
    if (x != y)
      return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Whether a word is of printable ASCII alone, as every word of a list kept in order is.
bool IsPlain(std::string_view word) {
  unsigned char outside = 0;
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    outside |= static_cast<unsigned char>(static_cast<unsigned char>(byte - '!') > '~' - '!');
  }
  return outside == 0;
}

bool IsAscii(std::string_view word) {
  unsigned char seen = 0;
  for (const char c : word)
    seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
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
    if (text.empty()) {
      text = std::move(read);
      if (IndexSortedList())
        return;
      DropSortedList();
      HashLines(0);
      return;
    }
    if (separate)
      text += '\n';
    std::size_t begin = text.size();
    text += read;
    // The two lists together are in no order: the first list's words go into the table too.
    // Its lines needed no trimming, so reading them again finds the same words.
    if (sorted) {
      DropSortedList();
      begin = 0;
    }
    HashLines(begin);
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(std::string("Dictionary not loaded, extra words will not count - ") +
                          e.what());
  }
}

void DictionaryManager::HashLines(std::size_t begin) {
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
}

// Each line's end is found in the sixteen bytes read for its key: a separate pass for the
// line ends cost as much as the rest. Fails at the
// first byte or line out of place, leaving the text as it was.
bool DictionaryManager::IndexSortedList() {
  const char* const all = text.data();
  const std::size_t size = text.size();
  placeMask = (std::uint64_t{1} << std::bit_width(size)) - 1;
  keyedLength = 2 + (64 - std::bit_width(size)) / 8;
  // Sized as the table is, from the bytes at about eight a word; grown if denser.
  places.assign(size / 8 + 1, 0);
  starts.assign(Prefixes + 1, 0);
  std::uint64_t* place = places.data();
  std::size_t words = 0;
  std::size_t filled = 0;
  std::uint32_t lastPrefix = 0;
  std::uint64_t lastKey = 0;
  std::string_view lastRest;
  if (!PlainLines(text))
    return false;
  for (std::size_t start = 0;;) {
    const std::size_t available = size - start;
    // Past the text's end there is a line feed, where its last word ends.
    const auto [low, high] = Window(all + start, available, '\n');
    const std::uint64_t lowFeeds = ZeroBytes(low ^ ('\n' * Ones));
    const std::uint64_t highFeeds = ZeroBytes(high ^ ('\n' * Ones));
    std::size_t length =
        lowFeeds != 0 ? std::countr_zero(lowFeeds) / 8 : 8 + std::countr_zero(highFeeds) / 8;
    // Without a branch: lengths near eight are common, and which side of it a word falls
    // is a coin toss.
    const std::uint64_t lowMask = BelowFirst(lowFeeds);
    const std::uint64_t highMask = lowFeeds != 0 ? 0 : BelowFirst(highFeeds);
    if (highFeeds == 0 && lowFeeds == 0) {
      const void* end = std::memchr(all + start + 16, '\n', available - 16);
      length = end == nullptr
                   ? available
                   : static_cast<std::size_t>(static_cast<const char*>(end) - all) - start;
    }
    if (length == 0) {
      holdsEmptyWord = true;
    } else {
      const std::string_view word(all + start, length);
      const Head head = HeadOf(low & lowMask, high & highMask);
      // Words whose first ten bytes agree are ordered by the rest.
      const std::string_view rest = word.substr(std::min<std::size_t>(length, 10));
      if (words != 0 && head.Prefix <= lastPrefix &&
          (head.Prefix < lastPrefix || head.Key < lastKey ||
           (head.Key == lastKey && CompareIgnoringCase(lastRest, rest) > 0))) {
        return false;
      }
      for (; filled <= head.Prefix; ++filled)
        starts[filled] = static_cast<std::uint32_t>(words);
      if (words == places.size()) {
        places.resize(2 * words);
        place = places.data();
      }
      place[words++] = (head.Key & ~placeMask) | start;
      lastPrefix = head.Prefix;
      lastKey = head.Key;
      lastRest = rest;
    }
    if (length >= available)
      break;
    start += length + 1;
  }
  places.resize(words);
  for (; filled <= Prefixes; ++filled)
    starts[filled] = static_cast<std::uint32_t>(words);
  SplitLongRuns();
  sorted = true;
  return true;
}

// The binary search's steps each wait on the last one's read: a run of three thousand words
// (the shipped list's words beginning "re") took twelve, and a lookup there twice as long
// as one in the table.
void DictionaryManager::SplitLongRuns() {
  longRuns.assign(Prefixes, 0);
  parts.clear();
  for (std::size_t prefix = 0; prefix < Prefixes; ++prefix) {
    const std::size_t first = starts[prefix];
    const std::size_t end = starts[prefix + 1];
    // At most one long run for every LongRun words, and room for at most 65535 of them.
    if (end - first < LongRun || parts.size() / (ThirdBytes + 1) >= 0xFFFF)
      continue;
    const std::size_t at = parts.size();
    parts.resize(at + ThirdBytes + 1, static_cast<std::uint32_t>(end));
    longRuns[prefix] = static_cast<std::uint16_t>(at / (ThirdBytes + 1) + 1);
    std::size_t part = 0;
    for (std::size_t word = first; word < end; ++word) {
      for (const std::size_t third = ThirdByteOf(places[word]); part <= third; ++part)
        parts[at + part] = static_cast<std::uint32_t>(word);
    }
  }
}

void DictionaryManager::DropSortedList() {
  sorted = false;
  places = {};
  starts = {};
  longRuns = {};
  parts = {};
}

// The first word equal to `asciiWord` ignoring case, or npos. Words sharing a key (their
// first seven or so letters) are told apart by their text.
std::size_t DictionaryManager::FindSorted(std::string_view plainWord) const {
  const auto [low, high] = Window(plainWord.data(), plainWord.size(), 0);
  // Only the word's own bytes, without a branch: lengths near eight are common, and which
  // side of it a word falls is a coin toss.
  const std::size_t length = std::min<std::size_t>(plainWord.size(), 16);
  const Head head = HeadOf(low & BytesMask(std::min<std::size_t>(length, 8)),
                           high & BytesMask(length - std::min<std::size_t>(length, 8)));
  const Spelling spelling = SpellingOf(low & BytesMask(std::min<std::size_t>(length, 8)),
                                       high & BytesMask(length - std::min<std::size_t>(length, 8)),
                                       plainWord.size() >= 16);
  const std::uint64_t key = head.Key & ~placeMask;
  std::size_t first = starts[head.Prefix];
  std::size_t end = starts[head.Prefix + 1];
  if (const std::size_t run = longRuns[head.Prefix]; run != 0) {
    const std::uint32_t* part = parts.data() + (run - 1) * (ThirdBytes + 1) + ThirdByteOf(key);
    first = part[0];
    end = part[1];
  }
  if (first == end)
    return std::string_view::npos;
  // Words sharing the key (their first seven or so letters, twenty at most in the shipped
  // list) are told apart by their text, in order.
  const auto order = [&](std::uint64_t place) {
    const std::size_t offset = place & placeMask;
    const Spelling listed = SpellingAt(offset);
    if (listed.First != spelling.First)
      return listed.First < spelling.First ? -1 : 1;
    if (listed.Second != spelling.Second)
      return listed.Second < spelling.Second ? -1 : 1;
    if (!listed.Long && !spelling.Long)
      return 0;
    return CompareIgnoringCase(WordFrom(offset), plainWord);
  };
  // The first word with the key, found on the keys alone: a test of the text within the
  // search made its steps branch, and each mispredicted.
  const std::uint64_t* base = places.data() + first;
  // Both places the next step may read are fetched while this one's is compared.
  for (std::size_t left = end - first; left > 1;) {
    const std::size_t half = left / 2;
    __builtin_prefetch(base + half / 2);
    __builtin_prefetch(base + half + half / 2);
    base = base[half] < key ? base + half : base;
    left -= half;
  }
  auto at = static_cast<std::size_t>(base - places.data()) + (*base < key);
  for (; at < end && (places[at] & ~placeMask) == key; ++at) {
    // A word shorter than the bytes the key holds whole is all in the key, its end too.
    if (plainWord.size() < keyedLength)
      return at;
    const int found = order(places[at]);
    if (found == 0)
      return at;
    if (found > 0)
      break;
  }
  return std::string_view::npos;
}

DictionaryManager::Spelling DictionaryManager::SpellingOf(std::uint64_t low, std::uint64_t high,
                                                          bool isLong) {
  return {__builtin_bswap64(Model::WordHash::Upper(low)),
          __builtin_bswap64(Model::WordHash::Upper(high)), isLong};
}

// The first sixteen bytes of the listed word at `offset`, as a lookup's are taken.
DictionaryManager::Spelling DictionaryManager::SpellingAt(std::size_t offset) const {
  const auto [low, high] = Window(text.data() + offset, text.size() - offset, '\n');
  const std::uint64_t lowFeeds = ZeroBytes(low ^ ('\n' * Ones));
  const std::uint64_t highFeeds = ZeroBytes(high ^ ('\n' * Ones));
  return SpellingOf(low & BelowFirst(lowFeeds), lowFeeds != 0 ? 0 : high & BelowFirst(highFeeds),
                    (lowFeeds | highFeeds) == 0);
}

// Every word of the list is printable ASCII: a word with a space or a control byte matches
// none, and one with letters outside ASCII only if its upper-cased form is printable ASCII
// (a dotless i, a long s) and the letters agree.
bool DictionaryManager::InSortedList(std::string_view word) const {
  if (IsPlain(word))
    return FindSorted(word) != std::string_view::npos;
  if (IsAscii(word))
    return false;
  const std::string upper = StringExtensions::ToUpperInvariant(word);
  if (!IsPlain(upper))
    return false;
  const std::size_t at = FindSorted(upper);
  return at != std::string_view::npos &&
         StringExtensions::EqualsIgnoreCase(WordFrom(places[at] & placeMask), word);
}

std::string_view DictionaryManager::WordFrom(std::size_t offset) const {
  const char* word = text.data() + offset;
  const std::size_t rest = text.size() - offset;
  const void* end = std::memchr(word, '\n', rest);
  return {word,
          end == nullptr ? rest : static_cast<std::size_t>(static_cast<const char*>(end) - word)};
}

std::string_view DictionaryManager::WordAt(Slot slot) const {
  return WordFrom(static_cast<std::size_t>(slot >> tagBits) - 1);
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
  if (sorted)
    return InSortedList(word);
  return capacity != 0 && slots[SlotOf(word, HashOf(word))] != 0;
}

}  // namespace Quorlane::Manager
