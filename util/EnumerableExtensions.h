#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "util/Random.h"

namespace Quorlane::Libraries::Extensions {

class EnumerableExtensions {
 public:
  // Adds every element in sequence order to a new set; a later element equal to an
  // earlier one is dropped. Set is any type with Add(value) (the model's ordered sets).
  template <typename Set, typename Sequence>
  static Set ToSet(const Sequence& sequence) {
    Set set;
    for (const auto& element : sequence)
      set.Add(element);
    return set;
  }

  // In place: for i from 0 to count - 2, exchange element i with one drawn uniformly
  // from i + 1 to count - 1. Drawing from i + 1 (not i) means every element of a list
  // of two or more leaves its place.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    if (list.size() < 2)
      return;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
      Swap(list, i, Generator().Range(i + 1, count));
    }
  }

  // The class's generator, seeded from the clock (or the global seed) on first use.
  static Random& Generator();
  static void Seed(std::uint64_t seed) { Generator().Seed(seed); }

 private:
  template <typename T>
  static void Swap(std::vector<T>& list, int i, int j) {
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
};

}  // namespace Quorlane::Libraries::Extensions
