#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
  // Slots of the word table, eight bytes each: what the list costs beyond its text.
  std::size_t Capacity() const { return capacity; }

 private:
  // A word as a place in `text`, with a byte of its hash below its length (0 marks a free
  // slot), so that probing passes other words without reading their text and the slot and
  // its byte are one cache miss. The empty word is a flag of its own; a word too long for
  // the length's 24 bits (only a hostile list holds one) is kept in a short list beside.
  struct Slot {
    std::uint32_t Offset;
    std::uint32_t LengthAndTag;
  };
  struct FreeSlots {
    void operator()(Slot* slots) const { std::free(slots); }
  };
  using Table = std::unique_ptr<Slot[], FreeSlots>;
  struct Place {
    std::uint32_t Offset;
    std::uint32_t Length;
  };

  static constexpr std::size_t LongWord = std::size_t{1} << 24;

  void Add(std::size_t offset, std::size_t length, std::uint64_t hash);
  void AddLong(std::size_t offset, std::size_t length);
  bool HoldsLong(std::string_view word) const;
  void Resize(std::size_t words);
  std::string_view WordAt(Slot slot) const {
    return {text.data() + slot.Offset, slot.LengthAndTag >> 8};
  }
  std::size_t SlotOf(std::string_view word, std::uint64_t hash) const;

  // The set of words, ignoring case. A node-based set of strings cost an allocation per
  // word and made loading fifteen times slower than reading the file; this is one
  // open-addressing table (linear probing, at most three quarters full) of eight-byte
  // places in the text as read, sized once from the bytes read. It comes zeroed from the
  // allocator (fresh pages for a table this size) rather than being filled with zeros.
  std::string text;
  Table slots;
  std::size_t capacity = 0;
  std::vector<Place> longWords;
  std::size_t count = 0;
  bool holdsEmptyWord = false;
};

}  // namespace Quorlane::Manager
