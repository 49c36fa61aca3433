// Catalogue and dictionary loading, each measured beside its floor (the raw parse or split of
// the same bytes) in the same run, so that the ratio and not the machine decides.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "util/Log.h"
#include "util/Resources.h"

using Quorlane::Libraries::Resources;
using Quorlane::Manager::DictionaryManager;
using Quorlane::Manager::LevelManager;

namespace {

void UseShippedAssets() {
  Resources::SetAssetsFolder(GLIMMER_ASSETS_DIR);
}

void BM_LevelManagerLoad(benchmark::State& state) {
  UseShippedAssets();
  for (auto _ : state) {
    LevelManager levels;
    benchmark::DoNotOptimize(levels.Levels.data());
  }
}
BENCHMARK(BM_LevelManagerLoad)->Unit(benchmark::kMillisecond);

// Floor: simdjson's DOM parse of the same bytes, already in memory.
void BM_CatalogueSimdjsonParse(benchmark::State& state) {
  UseShippedAssets();
  const std::string text = Resources::LoadText(LevelManager::CatalogueResource);
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto doc = parser.parse(padded);
    benchmark::DoNotOptimize(doc.error());
  }
}
BENCHMARK(BM_CatalogueSimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_DictionaryLoad(benchmark::State& state) {
  UseShippedAssets();
  for (auto _ : state) {
    DictionaryManager dictionary;
    dictionary.Start();
    benchmark::DoNotOptimize(dictionary.WordExistsInDictionary("star"));
  }
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

// Floor: reading the file and splitting it into lines.
void BM_DictionaryReadAndSplit(benchmark::State& state) {
  UseShippedAssets();
  for (auto _ : state) {
    const std::string text = Resources::LoadText(DictionaryManager::DictionaryResource);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      lines.emplace_back(text.data() + start, end - start);
      start = end + 1;
    }
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_DictionaryReadAndSplit)->Unit(benchmark::kMillisecond);

void BM_DictionaryLookup(benchmark::State& state) {
  UseShippedAssets();
  DictionaryManager dictionary;
  dictionary.Start();
  const std::vector<std::string> probes{"star", "TEARS",  "Rate",   "qzxv",        "aster",
                                        "Zzzz", "ORANGE", "plinth", "xylophonist", "a"};
  Glimmerhop::Bench::AllocationScope allocations;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dictionary.WordExistsInDictionary(probes[i]));
    i = (i + 1) % probes.size();
  }
  state.counters["allocs/iter"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DictionaryLookup);

}  // namespace
