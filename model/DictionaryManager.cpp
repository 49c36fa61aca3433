#include "model/DictionaryManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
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
    const auto lines = static_cast<std::size_t>(std::count(
                           text.begin() + static_cast<std::ptrdiff_t>(begin), text.end(), '\n')) +
                       1;
    // Sized for the lines, but never for more words than the bytes hold at four a word: a
    // list of empty lines must not reserve a table of millions. Add grows the table past it.
    Resize(count + std::min(lines, (text.size() - begin) / 4 + 1));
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
    const std::size_t mask = slots.size() - 1;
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
      __builtin_prefetch(&tags[next.Hash & mask]);
      __builtin_prefetch(&slots[next.Hash & mask]);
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
std::uint8_t TagOf(std::uint64_t hash) {
  const auto tag = static_cast<std::uint8_t>(hash >> 56);
  return tag == 0 ? 1 : tag;
}

}  // namespace

std::size_t DictionaryManager::SlotOf(std::string_view word, std::uint64_t hash) const {
  const std::size_t mask = slots.size() - 1;
  const std::uint8_t tag = TagOf(hash);
  std::size_t slot = static_cast<std::size_t>(hash) & mask;
  // No test of the lengths first: the two cases of a letter may differ in bytes.
  while (tags[slot] != 0 &&
         !(tags[slot] == tag && StringExtensions::EqualsIgnoreCase(WordAt(slots[slot]), word))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void DictionaryManager::Add(std::size_t offset, std::size_t length, std::uint64_t hash) {
  if (length == 0) {
    holdsEmptyWord = true;
    return;
  }
  if (4 * (count + 1) > 3 * slots.size())
    Resize(2 * (count + 1));
  const std::size_t slot = SlotOf(std::string_view(text.data() + offset, length), hash);
  if (tags[slot] == 0) {
    tags[slot] = TagOf(hash);
    slots[slot] = Slot{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
    ++count;
  }
}

// Room for `words` words with the table at most three quarters full.
void DictionaryManager::Resize(std::size_t words) {
  const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, words + words / 3 + 1));
  if (wanted <= slots.size())
    return;
  const std::vector<Slot> oldSlots = std::exchange(slots, std::vector<Slot>(wanted));
  const std::vector<std::uint8_t> oldTags = std::exchange(tags, std::vector<std::uint8_t>(wanted));
  for (std::size_t i = 0; i < oldSlots.size(); ++i) {
    if (oldTags[i] == 0)
      continue;
    const std::uint64_t hash = Model::WordHash::Of(WordAt(oldSlots[i]));
    const std::size_t slot = SlotOf(WordAt(oldSlots[i]), hash);
    tags[slot] = oldTags[i];
    slots[slot] = oldSlots[i];
  }
}

bool DictionaryManager::WordExistsInDictionary(std::string_view word) const {
  if (word.empty())
    return holdsEmptyWord;
  return !slots.empty() && tags[SlotOf(word, Model::WordHash::Of(word))] != 0;
}

}  // namespace Quorlane::Manager
