#pragma once

#include <cstdint>

namespace Quorlane::Libraries {

// A small, fast, seedable generator (xoshiro256**), so that one seed replays a whole
// session on every platform; std's distributions differ between standard libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed);

  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // Uniform in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform in [0, 1).
  double NextDouble();
  float NextFloat() { return static_cast<float>(NextDouble()); }

  // The seed every generator created from now on starts from, unless given its own.
  // Unset, generators are seeded from the clock.
  static void SetGlobalSeed(std::uint64_t seed);
  static std::uint64_t DefaultSeed();

 private:
  std::uint64_t state[4];
};

}  // namespace Quorlane::Libraries
