// The game binary in a real window under a virtual X server, left at the home screen for
// ten seconds: the CPU time it spends there is what a phone's battery would pay for a
// screen at rest. Skipped in the smoke run (GLIMMER_BENCH_SMOKE set), without xvfb-run, and
// where the game is not built.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Spawn.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr auto Settle = std::chrono::seconds(2);
constexpr auto Idle = std::chrono::seconds(10);
constexpr auto StartLimit = std::chrono::seconds(10);

pid_t ParentOf(pid_t pid) {
  std::ifstream stat(fs::path("/proc") / std::to_string(pid) / "stat");
  std::string line;
  std::getline(stat, line);
  // The command name is in parentheses and may hold spaces: fields resume after the last.
  const auto close = line.rfind(')');
  if (close == std::string::npos)
    return 0;
  std::istringstream fields(line.substr(close + 2));
  char state = 0;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent;
}

// The game's process below `ancestor` (xvfb-run starts it through a shell of its own).
std::optional<pid_t> GameBelow(pid_t ancestor, const fs::path& binary) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    if (fs::read_symlink(entry.path() / "exe", error) != binary || error)
      continue;
    for (pid_t up = ParentOf(pid); up > 1; up = ParentOf(up)) {
      if (up == ancestor)
        return pid;
    }
  }
  return std::nullopt;
}

// Seconds the process has run, user and system together, over all its threads: the
// process's own schedstat counts its main thread only, and a renderer may draw on others.
std::optional<double> CpuSeconds(pid_t pid) {
  std::error_code error;
  double nanoseconds = 0;
  bool any = false;
  for (const auto& task :
       fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double thread = 0;
    if (schedstat >> thread) {
      nanoseconds += thread;
      any = true;
    }
  }
  if (error || !any)
    return std::nullopt;
  return nanoseconds * 1e-9;
}

void BM_IdleHomeScreen(benchmark::State& state) {
  if (std::getenv("GLIMMER_BENCH_SMOKE")) {
    state.SkipWithError("skipped in the smoke run: it sits 10 s at the home screen");
    return;
  }
  const auto xvfbRun = Glimmerhop::Bench::OnPath("xvfb-run");
  const fs::path binary = GLIMMERHOP_BINARY;
  if (!xvfbRun) {
    state.SkipWithError("xvfb-run is not installed (Debian package xvfb, with xauth)");
    return;
  }
  if (!fs::exists(binary)) {
    state.SkipWithError("the game binary is not built");
    return;
  }
  const fs::path data = fs::temp_directory_path() / "glimmerhop-bench-idle";
  fs::remove_all(data);
  fs::create_directories(data);

  for (auto _ : state) {
    const std::vector<std::string> args{xvfbRun->string(),
                                        "-a",
                                        "-s",
                                        "-screen 0 1280x1024x24",
                                        binary.string(),
                                        "--assets",
                                        GLIMMER_ASSETS_DIR,
                                        "--data-dir",
                                        data.string(),
                                        "--today",
                                        "2024-03-10",
                                        "--seed",
                                        "5"};
    const auto started =
        Glimmerhop::Bench::SpawnQuietly(args, Glimmerhop::Bench::ErrorStream::Silenced);
    if (!started) {
      state.SkipWithError("xvfb-run did not start");
      return;
    }
    const pid_t runner = *started;

    std::optional<pid_t> game;
    const auto deadline = std::chrono::steady_clock::now() + StartLimit;
    while (!game && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      game = GameBelow(runner, fs::canonical(binary));
    }
    std::optional<double> before;
    std::optional<double> after;
    if (game) {
      // Start-up and the first frames are not idle time.
      std::this_thread::sleep_for(Settle);
      before = CpuSeconds(*game);
      std::this_thread::sleep_for(Idle);
      after = CpuSeconds(*game);
      // SDL turns the signal into a quit request: the game closes as from its window.
      ::kill(*game, SIGTERM);
    } else {
      ::kill(runner, SIGTERM);
    }
    int status = 0;
    ::waitpid(runner, &status, 0);
    if (!before || !after) {
      state.SkipWithError("the game did not come up under xvfb-run");
      return;
    }
    state.SetIterationTime(*after - *before);
    state.counters["cpu_s"] = *after - *before;
    // What start-up and the first frames took, to show the right process was watched.
    state.counters["start_cpu_s"] = *before;
  }
}
BENCHMARK(BM_IdleHomeScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
