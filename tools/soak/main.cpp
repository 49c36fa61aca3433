/*
 * Turns the command line into SoakOptions, seeds the shared random sources, runs one SoakPlayer to
 * its end and reports the result. Failures go to stderr and the summary to stdout, so the two can
 * be captured apart, and the exit code is 1 once an invariant broke.
 */
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tools/soak/SoakPlayer.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"

namespace fs = std::filesystem;
using namespace Quorlane;

int main(int argc, char** argv) {
  CLI::App app{"Plays Glimmerhop headless the way a careless player would and checks it"};
  Soak::SoakOptions options;
  std::string assets = "assets";
  std::string data;
  app.add_option("--levels", options.Levels, "Levels to solve")
      ->required()
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.Seed, "Seed of the player and of the game")->required();
  app.add_option("--assets", assets, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", data,
                 "Folder of the save file (default: a new one under the temporary folder)");
  app.add_option("--restart-every", options.RestartEvery,
                 "Kill and restart the game every K levels; 0 never")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, argc, argv);

  // Seeded before the player is built, so that draws from these shared sources during its
  // construction also follow --seed.
  Libraries::Random::SetGlobalSeed(options.Seed);
  Libraries::Extensions::EnumerableExtensions::Seed(options.Seed);
  options.AssetsFolder = fs::absolute(assets);
  const bool scratch = data.empty();
  options.DataFolder = scratch ? fs::temp_directory_path() /
                                     fmt::format("glimmerhop-soak-{}-{}", options.Seed, ::getpid())
                               : fs::path(data);
  // Process ids recur, so a folder left by an earlier run could have this name, and its save would
  // carry over into this one.
  if (scratch)
    fs::remove_all(options.DataFolder);

  Soak::SoakPlayer player(options);
  const Soak::SoakReport report = player.Run();
  for (const Soak::SoakFailure& failure : report.Failures)
    fmt::print(stderr, "soak: {}\n", failure.ToString());
  fmt::print("{}\n", report.Summary());
  // A failed run keeps its scratch folder for inspection; one named with --data-dir is never
  // removed.
  if (scratch && report.Failures.empty())
    fs::remove_all(options.DataFolder);
  return report.Failures.empty() ? 0 : 1;
}
