#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorlane::Model::UX {

// A set that keeps insertion order, which the save file and "first listed" lookups rely on.
// Membership uses Hash and Equal; a value equal to one already held is not added.
// Hash may throw (a word without text cannot be hashed): the set is then left unchanged.
//
// A level's sets hold a handful of words, and the catalogue builds thousands of them: up to
// LinearLimit values they are found by scanning their hashes, with no index to allocate;
// past it a hash index keeps lookups constant in time (a damaged save may list many
// extra words).
template <typename T, typename Hash = std::hash<T>, typename Equal = std::equal_to<>>
class OrderedSet {
  // Each value beside its hash, in one list: the catalogue builds thousands of sets, and a
  // second list of hashes was a second allocation for each.
  struct Entry {
    template <typename... Args>
    explicit Entry(std::size_t hash, Args&&... args)
        : value(std::forward<Args>(args)...), hash(hash) {}

    T value;
    std::size_t hash;
  };

 public:
  using value_type = T;

  // Walks the values alone; the hashes beside them stay private.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;

    reference operator*() const { return entry->value; }
    pointer operator->() const { return &entry->value; }
    reference operator[](difference_type n) const { return entry[n].value; }

    const_iterator& operator++() {
      ++entry;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++entry;
      return old;
    }
    const_iterator& operator--() {
      --entry;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --entry;
      return old;
    }
    const_iterator& operator+=(difference_type n) {
      entry += n;
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      entry -= n;
      return *this;
    }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return a.entry - b.entry;
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.entry == b.entry; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.entry <=> b.entry; }

   private:
    friend class OrderedSet;
    explicit const_iterator(const Entry* entry) : entry(entry) {}
    const Entry* entry = nullptr;
  };

  // False when an equal value is already held.
  bool Add(T value) {
    const std::size_t hash = Hash{}(value);
    if (Find(hash, value) != nullptr)
      return false;
    entries.emplace_back(hash, std::move(value));
    Index();
    return true;
  }

  // Builds the value in its place in the list, then keeps it only when `admit(value)` holds
  // and no equal value is held; false otherwise. Saves the moves of Add for a value made to
  // be added (the catalogue's words).
  template <typename Admit, typename... Args>
  bool EmplaceIf(const Admit& admit, Args&&... args) {
    const Entry& entry = entries.emplace_back(0, std::forward<Args>(args)...);
    bool kept = false;
    try {
      if (admit(entry.value)) {
        const std::size_t hash = Hash{}(entry.value);
        if (Find(hash, entry.value, entries.size() - 1) == nullptr) {
          entries.back().hash = hash;
          kept = true;
        }
      }
    } catch (...) {
      entries.pop_back();
      throw;
    }
    if (!kept) {
      entries.pop_back();
      return false;
    }
    Index();
    return true;
  }

  // Room for `count` values without growing the list.
  void Reserve(std::size_t count) { entries.reserve(count); }

  template <typename Key>
  bool Contains(const Key& key) const {
    return Find(Hash{}(key), key) != nullptr;
  }

  int Count() const { return static_cast<int>(entries.size()); }
  bool Empty() const { return entries.empty(); }
  void Clear() {
    entries.clear();
    positions.clear();
  }

  const T& operator[](std::size_t index) const { return entries.at(index).value; }
  const_iterator begin() const { return const_iterator(entries.data()); }
  const_iterator end() const { return const_iterator(entries.data() + entries.size()); }

 private:
  static constexpr std::size_t LinearLimit = 16;

  // The last entry is new: into the index, or the index built once the list outgrows a scan.
  void Index() {
    if (!positions.empty()) {
      positions.emplace(entries.back().hash, entries.size() - 1);
    } else if (entries.size() > LinearLimit) {
      positions.reserve(entries.size() * 2);
      for (std::size_t i = 0; i < entries.size(); ++i)
        positions.emplace(entries[i].hash, i);
    }
  }

  template <typename Key>
  const T* Find(std::size_t hash, const Key& key) const {
    return Find(hash, key, entries.size());
  }

  // Among the first `count` entries.
  template <typename Key>
  const T* Find(std::size_t hash, const Key& key, std::size_t count) const {
    if (positions.empty()) {
      for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].hash == hash && Equal{}(entries[i].value, key))
          return &entries[i].value;
      }
      return nullptr;
    }
    const auto [first, last] = positions.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      if (Equal{}(entries[it->second].value, key))
        return &entries[it->second].value;
    }
    return nullptr;
  }

  std::vector<Entry> entries;
  std::unordered_multimap<std::size_t, std::size_t>
      positions;  // hash -> index; empty up to LinearLimit
};

}  // namespace Quorlane::Model::UX
