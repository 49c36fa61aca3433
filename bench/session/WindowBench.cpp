// The game binary in a real window under a virtual X server, beside a blank window of the
// same class, size and renderer started on the same server in the same run. First frame:
// spawn to exit of the game told by its script to quit, which it does from the frame loop
// after its first frame is presented, against the blank window presenting one frame.
// Memory: the peak resident size of the game over 60 frames at the home screen, against the
// blank window over 60 frames. Skipped in the smoke run (it takes seconds), without Xvfb,
// and where the game or the blank window is not built.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Spawn.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int Repeats = 7;
constexpr int DisplayWaitMilliseconds = 10000;

// An X server of the benchmark's own, on the first free display; it tells which one
// through a pipe once it accepts clients.
class VirtualScreen {
 public:
  explicit VirtualScreen(const fs::path& xvfb) {
    int fds[2];
    if (::pipe(fds) != 0)
      return;
    const std::vector<std::string> args{xvfb.string(), "-displayfd", std::to_string(fds[1]),
                                        "-screen",     "0",          "1280x1024x24",
                                        "-nolisten",   "tcp"};
    std::vector<char*> argv;
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned =
        posix_spawn(&server, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (!spawned) {
      server = 0;
      ::close(fds[0]);
      return;
    }
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, DisplayWaitMilliseconds) == 1 && ::read(fds[0], &c, 1) == 1 &&
           c != '\n')
      number.push_back(c);
    ::close(fds[0]);
    if (!number.empty())
      display = ":" + number;
  }
  ~VirtualScreen() {
    if (server > 0) {
      ::kill(server, SIGTERM);
      ::waitpid(server, nullptr, 0);
    }
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::optional<std::string>& Display() const { return display; }

 private:
  pid_t server = 0;
  std::optional<std::string> display;
};

struct Run {
  double Seconds = 0.0;
  double PeakMiB = 0.0;
  bool Ok = false;
};

Run Measure(const std::vector<std::string>& args) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  const auto pid = Glimmerhop::Bench::SpawnQuietly(args, Glimmerhop::Bench::ErrorStream::Silenced);
  if (!pid)
    return run;
  int status = 0;
  rusage usage{};
  ::wait4(*pid, &status, 0, &usage);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_WindowStartUp(benchmark::State& state) {
  if (std::getenv("GLIMMER_BENCH_SMOKE")) {
    state.SkipWithError("skipped in the smoke run: it starts a window 28 times");
    return;
  }
#ifndef BLANK_WINDOW_BINARY
  state.SkipWithError("the blank window is not built");
  return;
#else
  const auto xvfb = Glimmerhop::Bench::OnPath("Xvfb");
  if (!xvfb) {
    state.SkipWithError("Xvfb is not installed (Debian package xvfb)");
    return;
  }
  if (!fs::exists(GLIMMERHOP_BINARY) || !fs::exists(BLANK_WINDOW_BINARY)) {
    state.SkipWithError("the game binary or the blank window is not built");
    return;
  }
  VirtualScreen screen(*xvfb);
  if (!screen.Display()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  ::setenv("DISPLAY", screen.Display()->c_str(), 1);

  const fs::path folder = fs::temp_directory_path() / "glimmerhop-bench-window";
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  std::ofstream(folder / "first-frame.txt") << "quit\n";
  std::ofstream(folder / "sixty-frames.txt") << "frames 60\nquit\n";
  const auto game = [&](const char* script) {
    return Measure({GLIMMERHOP_BINARY, "--assets", GLIMMER_ASSETS_DIR, "--data-dir",
                    (folder / "data").string(), "--today", "2024-03-10", "--seed", "5", "--script",
                    (folder / script).string()});
  };
  const auto blank = [](const char* frames) { return Measure({BLANK_WINDOW_BINARY, frames}); };

  for (auto _ : state) {
    std::vector<double> gameFirst, blankFirst, gamePeak, blankPeak;
    // Alternated, so that a busy moment of the machine falls on both alike.
    for (int i = 0; i < Repeats; ++i) {
      const Run runs[] = {game("first-frame.txt"), blank("1"), game("sixty-frames.txt"),
                          blank("60")};
      for (const Run& run : runs) {
        if (!run.Ok) {
          state.SkipWithError("a window did not open or did not close by itself");
          return;
        }
      }
      gameFirst.push_back(runs[0].Seconds);
      blankFirst.push_back(runs[1].Seconds);
      gamePeak.push_back(runs[2].PeakMiB);
      blankPeak.push_back(runs[3].PeakMiB);
    }
    state.SetIterationTime(Median(gameFirst));
    state.counters["first_frame_s"] = Median(gameFirst);
    state.counters["blank_first_frame_s"] = Median(blankFirst);
    state.counters["peak_MiB"] = Median(gamePeak);
    state.counters["blank_peak_MiB"] = Median(blankPeak);
  }
  fs::remove_all(folder);
#endif
}
BENCHMARK(BM_WindowStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
