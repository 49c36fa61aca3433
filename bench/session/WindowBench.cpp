// The game binary in a real window under a virtual X server, beside a blank window of the
// same class, size and renderer started on the same server in the same run. First frame:
// spawn to the line both print right after their first frame is presented ("first frame
// drawn"), read from their output; spawn to exit is kept beside it, since the exit (the
// sound device's close, the last save) is no part of the first picture.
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
    std::vector<char*> argv = Glimmerhop::Bench::ArgvOf(args);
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
  double FirstFrameSeconds = 0.0;
  double Seconds = 0.0;
  double PeakMiB = 0.0;
  bool Ok = false;
};

Run Measure(const std::vector<std::string>& args) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  int output = -1;
  const auto pid = Glimmerhop::Bench::SpawnReading(args, output);
  if (!pid)
    return run;
  const auto since = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // The output is read to its end, so that a full pipe never holds the program up.
  std::string seen;
  bool drawn = false;
  char buffer[4096];
  for (ssize_t got; (got = ::read(output, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(got));
    if (!drawn && seen.find("first frame drawn") != std::string::npos) {
      drawn = true;
      run.FirstFrameSeconds = since();
    }
  }
  ::close(output);
  int status = 0;
  rusage usage{};
  ::wait4(*pid, &status, 0, &usage);
  run.Seconds = since();
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.Ok = drawn && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    std::vector<double> gameFirst, blankFirst, gameExit, blankExit, gamePeak, blankPeak;
    // Alternated, so that a busy moment of the machine falls on both alike.
    for (int i = 0; i < Repeats; ++i) {
      const Run runs[] = {game("first-frame.txt"), blank("1"), game("sixty-frames.txt"),
                          blank("60")};
      for (const Run& run : runs) {
        if (!run.Ok) {
          state.SkipWithError("a window did not open, draw its first frame or close by itself");
          return;
        }
      }
      gameFirst.push_back(runs[0].FirstFrameSeconds);
      blankFirst.push_back(runs[1].FirstFrameSeconds);
      gameExit.push_back(runs[0].Seconds);
      blankExit.push_back(runs[1].Seconds);
      gamePeak.push_back(runs[2].PeakMiB);
      blankPeak.push_back(runs[3].PeakMiB);
    }
    state.SetIterationTime(Median(gameFirst));
    state.counters["first_frame_s"] = Median(gameFirst);
    state.counters["blank_first_frame_s"] = Median(blankFirst);
    state.counters["exit_s"] = Median(gameExit);
    state.counters["blank_exit_s"] = Median(blankExit);
    state.counters["peak_MiB"] = Median(gamePeak);
    state.counters["blank_peak_MiB"] = Median(blankPeak);
  }
  fs::remove_all(folder);
#endif
}
BENCHMARK(BM_WindowStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
