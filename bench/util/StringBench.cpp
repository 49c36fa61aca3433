/*
 * Measures lookups in a case-insensitive string set and reports the allocations per iteration
 * beside the time.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "util/StringExtensions.h"

using Quorlane::Libraries::Extensions::IgnoreCaseEqual;
using Quorlane::Libraries::Extensions::IgnoreCaseHash;

// The case-insensitive set behind every word lookup: the lookup itself must not allocate.
static void BM_IgnoreCaseSetLookup(benchmark::State& state) {
  std::unordered_set<std::string, IgnoreCaseHash, IgnoreCaseEqual> words{"star", "tears", "rate"};
  const std::vector<std::string> probes{"STAR", "Tears", "nope", "rAtE"};
  // Begins after the set and the probes are built, so their own allocations stay out of the count.
  Glimmerhop::Bench::AllocationScope allocations;
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask cycles through the four probes, 0 to 3 and back to 0; "nope" is the one miss.
    benchmark::DoNotOptimize(words.find(std::string_view(probes[i++ & 3])) != words.end());
  }
  state.counters["allocs/iter"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IgnoreCaseSetLookup);
