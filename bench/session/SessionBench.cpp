// The game binary as a player starts it: headless, on the shipped assets. Start-up is the
// time from spawning the process until it has run its first frame and quit; memory is the
// peak resident size of a session that plays the first 20 levels to their end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Spawn.h"
#include "model/LevelManager.h"
#include "util/Resources.h"

extern char** environ;

namespace fs = std::filesystem;
using Quorlane::Libraries::Resources;
using Quorlane::Manager::LevelManager;

namespace {

constexpr int SessionLevels = 20;

fs::path Scratch() {
  const fs::path folder = fs::temp_directory_path() / "glimmerhop-bench-session";
  fs::create_directories(folder);
  return folder;
}

struct Run {
  double Seconds = 0.0;
  long PeakKiB = 0;
  int Status = -1;
};

// The game with a script on a data folder of its own; its output goes nowhere.
Run RunGame(const fs::path& script, const fs::path& data) {
  const std::vector<std::string> args{
      GLIMMERHOP_BINARY, "--headless",  "--assets", GLIMMER_ASSETS_DIR,
      "--data-dir",      data.string(), "--today",  "2024-03-10",
      "--seed",          "5",           "--script", script.string()};
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const auto pid = Glimmerhop::Bench::SpawnQuietly(args, Glimmerhop::Bench::ErrorStream::Kept);
  if (!pid)
    return run;
  int status = 0;
  rusage usage{};
  ::wait4(*pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  run.Seconds = std::chrono::duration<double>(end - start).count();
  run.PeakKiB = usage.ru_maxrss;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The game quits right after its first frame (the command line always runs one before the
// script). The data folder already holds a save, as on every start but the first.
void BM_StartUp(benchmark::State& state) {
  const fs::path script = Scratch() / "quit.script";
  std::ofstream(script) << "quit\n";
  const fs::path data = Scratch() / "start-up";
  if (RunGame(script, data).Status != 0) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    const Run run = RunGame(script, data);
    if (run.Status != 0) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(run.Seconds);
  }
}
BENCHMARK(BM_StartUp)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Every word of each level spelled, then on to the next level from the level-complete dialog.
fs::path TwentyLevelScript() {
  Resources::SetAssetsFolder(GLIMMER_ASSETS_DIR);
  const LevelManager levels;
  const fs::path script = Scratch() / "twenty-levels.script";
  std::ofstream out(script);
  out << "press PlayButton\nwait 1\n";
  for (int n = 0; n < SessionLevels; ++n) {
    for (const auto& word : levels.Levels[static_cast<std::size_t>(n)]->Words) {
      out << "spell " << word.ActualWord.value_or("") << "\nwait 1.5\n";
    }
    out << "wait 2\npress NextLevelButton\nwait 2\n";
  }
  out << "dump\nquit\n";
  return script;
}

void BM_TwentyLevelSession(benchmark::State& state) {
  const fs::path script = TwentyLevelScript();
  const fs::path data = Scratch() / "twenty-levels";
  Run run;
  for (auto _ : state) {
    fs::remove_all(data);
    run = RunGame(script, data);
    if (run.Status != 0) {
      state.SkipWithError("the session's script failed");
      break;
    }
    state.SetIterationTime(run.Seconds);
  }
  state.counters["peak_MiB"] = static_cast<double>(run.PeakKiB) / 1024.0;
  state.counters["levels"] = SessionLevels;
}
BENCHMARK(BM_TwentyLevelSession)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
