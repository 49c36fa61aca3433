// SaveSettings with a level in progress on a 10 x 10 grid, flushed to disk, beside the same
// bytes written, flushed and renamed with plain system calls.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "model/UXLevel.h"
#include "persistence/GameStateJson.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/JsonMapping.h"

namespace fs = std::filesystem;
using Quorlane::Libraries::Utility::StorageUtility;
using Quorlane::Manager::GameStateManager;
using namespace Quorlane::Model::UX;

namespace {

// All the benchmarks here share this one fixed folder. It may be left over from an earlier run,
// which create_directories accepts without error.
fs::path BenchFolder() {
  const fs::path folder = fs::temp_directory_path() / "glimmerhop-save-bench";
  fs::create_directories(folder);
  return folder;
}

std::shared_ptr<UXLevel> LevelInProgress() {
  auto level = std::make_shared<UXLevel>();
  level->ThemeName = "Harbour";
  level->LevelSetName = "Quay";
  level->Characters = "ABCDEFGHIJ";
  for (int i = 0; i < 10; i += 2) {
    level->Words.Add(UXWord(fmt::format("0,{},h,{}", i, std::string(10, char('A' + i)))));
  }
  // Columns 0, 3, 6 and 9; for i = 3 the word is "3,0,v,NNNNNNNNNN".
  for (int i = 0; i < 10; i += 3) {
    level->Words.Add(UXWord(fmt::format("{},0,v,{}", i, std::string(10, char('K' + i)))));
  }
  // Has to run before Letters is dereferenced below.
  level->InitializeLettersIfNeeded();
  auto& grid = *level->Letters;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Columns(); ++c) {
      // Matches the word spacing above: on a 10 x 10 grid the five even rows give 50 cells and the
      // odd rows four each, so 70 cells get a letter and 30 are left as they were.
      if (r % 2 == 0 || c % 3 == 0) {
        // The parity of r + c alternates the states like a chessboard: (0, 0) is Hidden, (0, 1)
        // Revealed.
        grid(r, c) = std::make_shared<UXLetter>(
            r, c, false, (r + c) % 2 ? LetterState::Revealed : LetterState::Hidden);
      }
    }
  }
  return level;
}

void BM_SaveSettings(benchmark::State& state) {
  StorageUtility::SetPersistentDataFolder(BenchFolder());
  GameStateManager manager;
  manager.Settings.UxLevel = LevelInProgress();
  for (auto _ : state) {
    // Changes the settings so that consecutive saves never hold the same coin count.
    ++manager.Settings.CoinsAvailable;
    manager.SaveSettings();
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

// Floor: the same bytes with open, write, fsync, close, rename and a folder fsync.
bool PlainAtomicWrite(const std::string& bytes, const fs::path& folder) {
  const std::string target = (folder / "Plain.data").string();
  // A sibling of the target, so the rename stays within one folder and replaces the old file in a
  // single step.
  const std::string temporary = target + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The order matters: the data is flushed before the rename, so the target's name never points at
  // contents still unwritten. A short write counts as failure.
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temporary.c_str(), target.c_str())) {
    return false;
  }
  // The rename changes the folder's entry, which the file's own fsync does not cover.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
  return true;
}

void BM_PlainAtomicWrite(benchmark::State& state) {
  const fs::path folder = BenchFolder();
  StorageUtility::SetPersistentDataFolder(folder);
  GameStateManager manager;
  manager.Settings.UxLevel = LevelInProgress();
  // Encoded once, ahead of the loop, so the iterations time the system calls alone.
  const std::string bytes =
      StorageUtility::EncodeObjectStream(Quorlane::Libraries::Json::Write(manager.Settings));
  for (auto _ : state) {
    if (!PlainAtomicWrite(bytes, folder)) {
      state.SkipWithError("plain write failed");
      break;
    }
  }
}
BENCHMARK(BM_PlainAtomicWrite)->Unit(benchmark::kMicrosecond);

// Sorts its own copy. An even count yields the upper middle value: {1, 2, 3, 4} gives index 2, so
// 3. No samples give 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// The two, alternated in one loop: a flush costs what the disk says at that moment, so the
// ratio of medians taken side by side is what the verdict reads.
void BM_SaveBesidePlainWrite(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const fs::path folder = BenchFolder();
  StorageUtility::SetPersistentDataFolder(folder);
  GameStateManager manager;
  manager.Settings.UxLevel = LevelInProgress();
  std::vector<double> save;
  std::vector<double> plain;
  for (auto _ : state) {
    ++manager.Settings.CoinsAvailable;
    const auto t0 = Clock::now();
    manager.SaveSettings();
    const auto t1 = Clock::now();
    // Encoded after the save, from the same settings, and between t1 and t2, so neither figure
    // includes this work.
    const std::string bytes =
        StorageUtility::EncodeObjectStream(Quorlane::Libraries::Json::Write(manager.Settings));
    const auto t2 = Clock::now();
    // Leaving before the push_backs keeps both sample lists the same length.
    if (!PlainAtomicWrite(bytes, folder)) {
      state.SkipWithError("plain write failed");
      break;
    }
    const auto t3 = Clock::now();
    save.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
  }
  const double saveMedian = Median(save);
  const double plainMedian = Median(plain);
  // bench_report looks up save_us and plain_us by these names and works out its own ratio from
  // them; the benchmark's iteration time covers both writes and the encoding.
  state.counters["save_us"] = saveMedian;
  state.counters["plain_us"] = plainMedian;
  state.counters["ratio"] = plainMedian > 0 ? saveMedian / plainMedian : 0.0;
  state.counters["bytes"] = static_cast<double>(
      StorageUtility::EncodeObjectStream(Quorlane::Libraries::Json::Write(manager.Settings))
          .size());
}
BENCHMARK(BM_SaveBesidePlainWrite)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
