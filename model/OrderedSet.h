#pragma once

#include <cstddef>
#include <functional>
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
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  // False when an equal value is already held.
  bool Add(T value) {
    const std::size_t hash = Hash{}(value);
    if (Find(hash, value) != nullptr)
      return false;
    items.push_back(std::move(value));
    hashes.push_back(hash);
    if (!positions.empty()) {
      positions.emplace(hash, items.size() - 1);
    } else if (items.size() > LinearLimit) {
      positions.reserve(items.size() * 2);
      for (std::size_t i = 0; i < items.size(); ++i)
        positions.emplace(hashes[i], i);
    }
    return true;
  }

  // Room for `count` values without growing the list.
  void Reserve(std::size_t count) {
    items.reserve(count);
    hashes.reserve(count);
  }

  template <typename Key>
  bool Contains(const Key& key) const {
    return Find(Hash{}(key), key) != nullptr;
  }

  int Count() const { return static_cast<int>(items.size()); }
  bool Empty() const { return items.empty(); }
  void Clear() {
    items.clear();
    hashes.clear();
    positions.clear();
  }

  const T& operator[](std::size_t index) const { return items.at(index); }
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }

 private:
  static constexpr std::size_t LinearLimit = 16;

  template <typename Key>
  const T* Find(std::size_t hash, const Key& key) const {
    if (positions.empty()) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (hashes[i] == hash && Equal{}(items[i], key))
          return &items[i];
      }
      return nullptr;
    }
    const auto [first, last] = positions.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      if (Equal{}(items[it->second], key))
        return &items[it->second];
    }
    return nullptr;
  }

  std::vector<T> items;
  std::vector<std::size_t> hashes;  // of items, in step
  std::unordered_multimap<std::size_t, std::size_t>
      positions;  // hash -> index; empty up to LinearLimit
};

}  // namespace Quorlane::Model::UX
