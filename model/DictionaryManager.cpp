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

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

DictionaryManager::DictionaryManager() {
  ClaimInstance();
}

void DictionaryManager::Start(std::string_view resourcePath) {
  try {
    std::string read = Libraries::Resources::LoadText(resourcePath);
    if (text.size() + read.size() > std::numeric_limits<std::uint32_t>::max())
      throw Libraries::ResourceError("the word list is larger than 4 GiB");
    const std::size_t begin = text.size();
    if (text.empty())
      text = std::move(read);
    else
      text += read;
    // Sized from the bytes at about eight a word (the shipped list averages nine and a half,
    // with its line feed), which also bounds it: a list of empty lines reserves no table of
    // millions. A denser list grows the table as it is read.
    Resize(count + (text.size() - begin) / 8 + 1);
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
    const char* const all = text.data();
    const char* const last = all + text.size();
    const char* start = all + begin;
    while (true) {
      const char* end = static_cast<const char*>(
          std::memchr(start, '\n', static_cast<std::size_t>(last - start)));
      const char* lineEnd = end == nullptr ? last : end;
      while (start < lineEnd && IsWhiteSpace(*start))
        ++start;
      while (lineEnd > start && IsWhiteSpace(lineEnd[-1]))
        --lineEnd;
      const std::string_view line(start, static_cast<std::size_t>(lineEnd - start));
      const Line next{static_cast<std::size_t>(start - all), line.size(),
                      Model::WordHash::Of(line)};
      __builtin_prefetch(&slots[next.Hash & (capacity - 1)]);
      Line& due = waiting[lineCount % Ahead];
      if (lineCount >= Ahead)
        Add(due.Offset, due.Length, due.Hash);
      due = next;
      ++lineCount;
      if (end == nullptr)
        break;
      start = end + 1;
    }
    for (std::size_t i = lineCount > Ahead ? lineCount - Ahead : 0; i < lineCount; ++i) {
      const Line& due = waiting[i % Ahead];
      Add(due.Offset, due.Length, due.Hash);
    }
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(std::string("Dictionary not loaded, extra words will not count - ") +
                          e.what());
  }
}

namespace {

// Never 0, which marks a free slot; the slot's index comes from the hash's low bits.
std::uint32_t TagOf(std::uint64_t hash) {
  const auto tag = static_cast<std::uint32_t>(hash >> 56);
  return tag == 0 ? 1 : tag;
}

}  // namespace

std::size_t DictionaryManager::SlotOf(std::string_view word, std::uint64_t hash) const {
  const std::size_t mask = capacity - 1;
  const std::uint32_t tag = TagOf(hash);
  std::size_t slot = static_cast<std::size_t>(hash) & mask;
  // No test of the lengths first: the two cases of a letter may differ in bytes.
  while (true) {
    const Slot here = slots[slot];
    const std::uint32_t hereTag = here.LengthAndTag & 0xFF;
    if (hereTag == 0 ||
        (hereTag == tag && StringExtensions::EqualsIgnoreCase(WordAt(here), word))) {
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
  if (length >= LongWord) {
    AddLong(offset, length);
    return;
  }
  if (4 * (count + 1) > 3 * capacity)
    Resize(2 * (count + 1));
  const std::size_t slot = SlotOf(std::string_view(text.data() + offset, length), hash);
  if ((slots[slot].LengthAndTag & 0xFF) == 0) {
    slots[slot] = Slot{static_cast<std::uint32_t>(offset),
                       static_cast<std::uint32_t>(length << 8) | TagOf(hash)};
    ++count;
  }
}

// A list of 4 GiB holds fewer than 256 of them, so a scan will do.
void DictionaryManager::AddLong(std::size_t offset, std::size_t length) {
  if (!HoldsLong(std::string_view(text.data() + offset, length)))
    longWords.push_back(
        Place{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
}

bool DictionaryManager::HoldsLong(std::string_view word) const {
  return std::any_of(longWords.begin(), longWords.end(), [&](Place place) {
    return StringExtensions::EqualsIgnoreCase(
        std::string_view(text.data() + place.Offset, place.Length), word);
  });
}

// Room for `words` words with the table at most three quarters full.
void DictionaryManager::Resize(std::size_t words) {
  const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, words + words / 3 + 1));
  if (wanted <= capacity)
    return;
  auto* fresh = static_cast<Slot*>(std::calloc(wanted, sizeof(Slot)));
  if (fresh == nullptr)
    throw std::bad_alloc();
  Table old = std::exchange(slots, Table(fresh));
  const std::size_t oldCapacity = std::exchange(capacity, wanted);
  for (std::size_t i = 0; i < oldCapacity; ++i) {
    const Slot moved = old[i];
    if ((moved.LengthAndTag & 0xFF) == 0)
      continue;
    slots[SlotOf(WordAt(moved), Model::WordHash::Of(WordAt(moved)))] = moved;
  }
}

bool DictionaryManager::WordExistsInDictionary(std::string_view word) const {
  if (word.empty())
    return holdsEmptyWord;
  // Both places, whatever the word's length: its other case may be longer or shorter in bytes.
  if (!longWords.empty() && HoldsLong(word))
    return true;
  return capacity != 0 && (slots[SlotOf(word, Model::WordHash::Of(word))].LengthAndTag & 0xFF) != 0;
}

}  // namespace Quorlane::Manager
