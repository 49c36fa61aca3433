// Catalogue and dictionary loading, each measured beside its floor (the raw parse or split of
// the same bytes) in the same run, so that the ratio and not the machine decides.
//
// The floor for the catalogue is simdjson's DOM parser: it picks the best kernel for the CPU
// at run time, as a shipped binary built for the baseline x86-64 must.
#include <benchmark/benchmark.h>

#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/AllocationCounter.h"
#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "util/Resources.h"

namespace fs = std::filesystem;
using Quorlane::Libraries::Resources;
using Quorlane::Manager::DictionaryManager;
using Quorlane::Manager::LevelManager;

namespace {

constexpr int GeneratedLevels = 20000;

void UseShippedAssets() {
  Resources::SetAssetsFolder(GLIMMER_ASSETS_DIR);
}

// The shipped themes repeated, with fresh theme and level set names on every copy, until
// GeneratedLevels levels; kept in an assets folder of its own.
const fs::path& GeneratedAssets() {
  static const fs::path folder = [] {
    const fs::path root = fs::temp_directory_path() / "glimmerhop-bench-catalogue";
    fs::create_directories(root / "Data");
    std::ifstream in(fs::path(GLIMMER_ASSETS_DIR) / "Data" / "levels.json");
    const auto shipped = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json themes = nlohmann::ordered_json::array();
    int levels = 0;
    for (int copy = 0; levels < GeneratedLevels; ++copy) {
      for (auto theme : shipped) {
        theme["Name"] = theme["Name"].get<std::string>() + " " + std::to_string(copy);
        auto& sets = theme["LevelSets"];
        for (auto& set : sets) {
          set["Name"] = set["Name"].get<std::string>() + " " + std::to_string(copy);
          auto& list = set["Levels"];
          if (levels + static_cast<int>(list.size()) > GeneratedLevels)
            list.erase(list.begin() + (GeneratedLevels - levels), list.end());
          levels += static_cast<int>(list.size());
        }
        themes.push_back(std::move(theme));
        if (levels >= GeneratedLevels)
          break;
      }
    }
    std::ofstream(root / "Data" / "levels.json") << themes.dump(2);
    return root;
  }();
  return folder;
}

void LoadCatalogue(benchmark::State& state, const fs::path& assets) {
  const Quorlane::Libraries::ScopedAssetsFolder scope(assets);
  std::size_t count = 0;
  for (auto _ : state) {
    LevelManager levels;
    count = levels.Levels.size();
    benchmark::DoNotOptimize(&levels.Levels);
  }
  state.counters["levels"] = static_cast<double>(count);
}

// The load and then every level asked for once, as the validator and a whole-catalogue soak do;
// the game itself asks for one level at a time.
void BM_LevelManagerLoadEveryLevelBuilt(benchmark::State& state) {
  Resources::SetAssetsFolder(GLIMMER_ASSETS_DIR);
  for (auto _ : state) {
    LevelManager levels;
    for (const auto& level : levels.Levels)
      benchmark::DoNotOptimize(level.get());
  }
}
BENCHMARK(BM_LevelManagerLoadEveryLevelBuilt)->Unit(benchmark::kMillisecond);

// Floor: simdjson's DOM parse of the same bytes, already in memory.
void ParseCatalogue(benchmark::State& state, const fs::path& assets) {
  const Quorlane::Libraries::ScopedAssetsFolder scope(assets);
  const simdjson::padded_string padded(Resources::LoadText(LevelManager::CatalogueResource));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    auto doc = parser.parse(padded);
    benchmark::DoNotOptimize(doc.error());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * padded.size()));
  state.SetLabel(simdjson::get_active_implementation()->name());
}

void BM_LevelManagerLoad(benchmark::State& state) {
  LoadCatalogue(state, GLIMMER_ASSETS_DIR);
}
BENCHMARK(BM_LevelManagerLoad)->Unit(benchmark::kMillisecond);

void BM_CatalogueSimdjsonParse(benchmark::State& state) {
  ParseCatalogue(state, GLIMMER_ASSETS_DIR);
}
BENCHMARK(BM_CatalogueSimdjsonParse)->Unit(benchmark::kMillisecond);

void BM_LevelManagerLoadGenerated(benchmark::State& state) {
  LoadCatalogue(state, GeneratedAssets());
}
BENCHMARK(BM_LevelManagerLoadGenerated)->Unit(benchmark::kMillisecond);

void BM_CatalogueSimdjsonParseGenerated(benchmark::State& state) {
  ParseCatalogue(state, GeneratedAssets());
}
BENCHMARK(BM_CatalogueSimdjsonParseGenerated)->Unit(benchmark::kMillisecond);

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

// Looks `probes` up in the shipped list in turn, counting what the lookups allocate.
void LookUp(benchmark::State& state, const std::vector<std::string>& probes) {
  UseShippedAssets();
  DictionaryManager dictionary;
  dictionary.Start();
  Glimmerhop::Bench::AllocationScope allocations;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dictionary.WordExistsInDictionary(probes[i]));
    i = (i + 1) % probes.size();
  }
  state.counters["allocs/iter"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}

// Hits in the list's own case and in others, and misses of every length the wheel makes.
void BM_DictionaryLookup(benchmark::State& state) {
  LookUp(state, {"star", "TEARS", "Rate", "qzxv", "aster", "Zzzz", "ORANGE", "plinth",
                 "xylophonist", "a", "StOnE", "bread", "QQQQQQQ", "tea", "xkcdw", "Lemon"});
}
BENCHMARK(BM_DictionaryLookup);

// The same in the shipped list's largest runs of words sharing their first two letters, and
// among words sharing their first ten.
void BM_DictionaryLookupLargestRuns(benchmark::State& state) {
  LookUp(state, {"reconsideration", "RECONSTRUCT", "rewrite", "reqz", "Conversation", "contemplate",
                 "coexist", "concentrationx", "interrogation", "INDIVIDUALITY", "individualist",
                 "inz", "unrelenting", "uncommon", "deregulation", "demonstrative"});
}
BENCHMARK(BM_DictionaryLookupLargestRuns);

}  // namespace
