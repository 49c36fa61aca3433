#include "model/DictionaryManager.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "util/JsonResource.h"
#include "util/Log.h"
#include "util/StringExtensions.h"

namespace Quorlane::Manager {
namespace {

using Libraries::Extensions::IgnoreCaseHash;
using Libraries::Extensions::StringExtensions;

bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

}  // namespace

DictionaryManager* DictionaryManager::Instance = nullptr;

DictionaryManager::DictionaryManager() {
  Instance = this;
}

DictionaryManager::~DictionaryManager() {
  if (Instance == this)
    Instance = nullptr;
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
    Resize(count + lines);
    // Lines as StorageUtility::ReadAllLines gives them: split at line feeds, trimmed.
    const std::string_view all = text;
    std::size_t start = begin;
    while (true) {
      const std::size_t end = std::min(all.find('\n', start), all.size());
      const std::string_view line = Trim(all.substr(start, end - start));
      Add(static_cast<std::size_t>(line.data() - all.data()), line.size());
      if (end == all.size())
        break;
      start = end + 1;
    }
  } catch (const Libraries::ResourceError& e) {
    Libraries::Log::Error(std::string("Dictionary not loaded, extra words will not count - ") +
                          e.what());
  }
}

std::size_t DictionaryManager::SlotOf(std::string_view word) const {
  const std::size_t mask = slots.size() - 1;
  // FNV's low bits are weak; the multiply spreads its bits over the ones the mask keeps.
  std::size_t slot = (IgnoreCaseHash{}(word)*0x9E3779B97F4A7C15ull >> 24) & mask;
  while (slots[slot].Length != 0 &&
         !(slots[slot].Length == word.size() &&
           StringExtensions::EqualsIgnoreCase(WordAt(slots[slot]), word))) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void DictionaryManager::Add(std::size_t offset, std::size_t length) {
  if (length == 0) {
    holdsEmptyWord = true;
    return;
  }
  const std::string_view word(text.data() + offset, length);
  Slot& slot = slots[SlotOf(word)];
  if (slot.Length == 0) {
    slot = Slot{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
    ++count;
  }
}

// Room for `words` words with the table at most three quarters full.
void DictionaryManager::Resize(std::size_t words) {
  const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, words + words / 3 + 1));
  if (wanted <= slots.size())
    return;
  std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(wanted));
  for (const Slot slot : old) {
    if (slot.Length != 0)
      slots[SlotOf(WordAt(slot))] = slot;
  }
}

bool DictionaryManager::WordExistsInDictionary(std::string_view word) const {
  if (word.empty())
    return holdsEmptyWord;
  return !slots.empty() && slots[SlotOf(word)].Length != 0;
}

}  // namespace Quorlane::Manager
