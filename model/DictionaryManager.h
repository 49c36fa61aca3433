#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/SingleInstance.h"

namespace Quorlane::Manager {

// The words accepted as extra words. Lookups ignore case, do not trim, and allocate nothing
// for a word of ASCII letters.
class DictionaryManager : public Libraries::SingleInstance<DictionaryManager> {
 public:
  static constexpr std::string_view DictionaryResource = "Data\\DictionaryUpdated";

  DictionaryManager();
  DictionaryManager(const DictionaryManager&) = delete;
  DictionaryManager& operator=(const DictionaryManager&) = delete;

  // Reads the word list, once before the first frame. A missing or unreadable list is
  // logged and leaves the dictionary empty: extra words then never match, play goes on.
  void Start(std::string_view resourcePath = DictionaryResource);

  bool WordExistsInDictionary(std::string_view word) const;
  // Slots of the word table, about nine bytes each: what the list costs beyond its text.
  std::size_t Capacity() const { return slots.size(); }

 private:
  // A word as a place in `text`; the empty word is a flag of its own.
  struct Slot {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
  };

  void Add(std::size_t offset, std::size_t length, std::uint64_t hash);
  void Resize(std::size_t words);
  std::string_view WordAt(Slot slot) const { return {text.data() + slot.Offset, slot.Length}; }
  std::size_t SlotOf(std::string_view word, std::uint64_t hash) const;

  // The set of words, ignoring case. A node-based set of strings cost an allocation per
  // word and made loading fifteen times slower than reading the file; this is one
  // open-addressing table (linear probing, at most three quarters full) of eight-byte
  // places in the text as read, sized once from the number of lines (bounded by the bytes). Beside
  // each slot a byte of the word's hash (0 marks a free slot) lets probing pass other words without
  // reading their text, which lies anywhere in the file and cost a cache miss each.
  std::string text;
  std::vector<Slot> slots;
  std::vector<std::uint8_t> tags;
  std::size_t count = 0;
  bool holdsEmptyWord = false;
};

}  // namespace Quorlane::Manager
