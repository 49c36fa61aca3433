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
  // Whether the list is kept as its own order rather than in the table.
  bool KeptInOrder() const { return sorted; }
  // Places in the word table, four or eight bytes each: what the list costs beyond its text.
  std::size_t Capacity() const { return sorted ? places.size() : capacity; }

 private:
  // A word as one past its place in `text`, shifted above as many bits of its hash as the
  // text's size leaves free (0 marks a free slot), so that probing passes other words
  // without reading their text. A word ends at a line feed (the byte after a trimmed line
  // is made one) or at the end of the text, so no length is kept. The empty word is a flag
  // of its own.
  using Slot = std::uint32_t;
  struct FreeSlots {
    void operator()(Slot* table) const { std::free(table); }
  };
  using Table = std::unique_ptr<Slot[], FreeSlots>;

  static constexpr unsigned MostTagBits = 16;
  // The first two upper-cased bytes of a word, seven bits each.
  static constexpr std::size_t Prefixes = std::size_t{1} << 14;
  // A run of words sharing their first two bytes at least this long is split again by the
  // third, in as many parts as a third byte has classes (none, a digit or mark before the
  // letters, each letter, a mark after them).
  static constexpr std::size_t LongRun = 64;
  static constexpr std::size_t ThirdBytes = 29;

  bool IndexSortedList();
  void DropSortedList();
  void SplitLongRuns();
  // A word's first sixteen bytes upper-cased, as two big-endian numbers, zero past its end;
  // and whether it is longer, when they do not decide.
  struct Spelling {
    std::uint64_t First;
    std::uint64_t Second;
    bool Long;
  };
  static Spelling SpellingOf(std::uint64_t low, std::uint64_t high, bool isLong);
  Spelling SpellingAt(std::size_t offset) const;
  std::size_t FindSorted(std::string_view plainWord) const;
  bool InSortedList(std::string_view word) const;
  void HashLines(std::size_t begin);
  void Add(std::size_t offset, std::size_t length, std::uint64_t hash);
  void Resize(std::size_t words, unsigned wantedTagBits);
  std::string_view WordFrom(std::size_t offset) const;
  std::string_view WordAt(Slot slot) const;
  Slot TagOf(std::uint64_t hash) const {
    return tagBits == 0 ? 0 : static_cast<Slot>(hash >> (64 - tagBits));
  }
  std::size_t SlotOf(std::string_view word, std::uint64_t hash) const;

  // The set of words, ignoring case. A node-based set of strings cost an allocation per
  // word and made loading fifteen times slower than reading the file; this is one
  // open-addressing table (linear probing, at most three quarters full) of four-byte places
  // in the text as read, sized once from the bytes read. Eight-byte slots holding the
  // length too made the shipped list's table 1 MiB, which with the text outgrew the core's
  // cache. It comes zeroed from the allocator (fresh pages for a table this size) rather
  // than being filled with zeros.
  std::string text;
  // A list whose every line is one word of printable ASCII, in order ignoring case (the
  // shipped one), is kept as that order instead: per word its third to tenth bytes
  // upper-cased, as a big-endian number, above its place in the text (in as many bits as
  // the text's size needs), and per first two bytes where their words begin. Reading it is
  // then one pass in order with no scattered writes; a lookup is a branch-free binary search
  // among the words of its first two letters. Any other list, and a second list read after
  // it, take the table below.
  bool sorted = false;
  std::uint64_t placeMask = 0;
  // A lookup shorter than this is held whole by its key, its end included.
  std::size_t keyedLength = 0;
  std::vector<std::uint64_t> places;
  std::vector<std::uint32_t> starts;
  // For each long run, one past its parts' place in `parts` (0 for a short run); each part
  // begins where its first word is.
  std::vector<std::uint16_t> longRuns;
  std::vector<std::uint32_t> parts;
  Table slots;
  std::size_t capacity = 0;
  unsigned tagBits = MostTagBits;
  std::size_t count = 0;
  bool holdsEmptyWord = false;
};

}  // namespace Quorlane::Manager
