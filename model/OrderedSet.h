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
    positions.emplace(hash, items.size());
    items.push_back(std::move(value));
    return true;
  }

  template <typename Key>
  bool Contains(const Key& key) const {
    return Find(Hash{}(key), key) != nullptr;
  }

  int Count() const { return static_cast<int>(items.size()); }
  bool Empty() const { return items.empty(); }
  void Clear() {
    items.clear();
    positions.clear();
  }

  const T& operator[](std::size_t index) const { return items.at(index); }
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }

 private:
  template <typename Key>
  const T* Find(std::size_t hash, const Key& key) const {
    const auto [first, last] = positions.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      if (Equal{}(items[it->second], key))
        return &items[it->second];
    }
    return nullptr;
  }

  std::vector<T> items;
  std::unordered_multimap<std::size_t, std::size_t> positions;  // hash -> index in items
};

}  // namespace Quorlane::Model::UX
