/*
 * Produces repeatable pseudo-random numbers from a 64-bit seed. Seeding spreads the seed over four
 * state words through SplitMix, and each draw, whether integer or floating point, steps that state
 * once or more through Next. Default seeds come from a process-wide seed and counter, or from the
 * clock when no seed is set.
 */
#include "util/Random.h"

#include <chrono>
#include <optional>

namespace Quorlane::Libraries {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
  // k must be 1 to 63, since a shift by 64 is undefined.
  return (x << k) | (x >> (64 - k));
}

std::optional<std::uint64_t>& GlobalSeed() {
  static std::optional<std::uint64_t> seed;
  return seed;
}

std::uint64_t& SeedCounter() {
  static std::uint64_t counter = 0;
  return counter;
}

}  // namespace

Random::Random(std::uint64_t seed) {
  Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
  for (auto& word : state)
    word = SplitMix(seed);
}

std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
  const std::uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min)
    return min;
  // Widened first, because the difference can overflow int: from -2000000000 to 2000000000 the
  // span is 4000000000.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Lemire's multiply-shift with rejection: unbiased without a division per draw.
  std::uint64_t m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, the number of low values to reject so that each result is equally
    // likely. For span 6 it is 4, so a low half of 0 to 3 is drawn again.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Next() >> 32)) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

double Random::NextDouble() {
  // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

void Random::SetGlobalSeed(std::uint64_t seed) {
  GlobalSeed() = seed;
  // Restarting the count makes the same seed hand out the same sequence of default seeds again.
  SeedCounter() = 0;
}

// With a global seed set, each call advances the counter, so an extra call shifts the seeds of
// later generators.
std::uint64_t Random::DefaultSeed() {
  if (GlobalSeed()) {
    // Each generator gets its own stream derived from the one seed, in creation order.
    return *GlobalSeed() + 0x9E3779B97F4A7C15ull * SeedCounter()++;
  }
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace Quorlane::Libraries
