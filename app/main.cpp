#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "util/Clock.h"
#include "util/DateTime.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"
#include "util/Resources.h"

namespace fs = std::filesystem;
using namespace Quorlane;

namespace {

// The assets folder: the one named on the command line, else next to an installed or a
// built binary, else ./assets.
fs::path FindAssets(const std::string& given, const char* argv0) {
  if (!given.empty())
    return given;
  if (const char* env = std::getenv("GLIMMERHOP_ASSETS"))
    return env;
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  const fs::path base = ec ? fs::path(argv0).parent_path() : exe.parent_path();
  for (const fs::path& candidate :
       {base / "../share/glimmerhop/assets", base / "assets", base / "../../assets"}) {
    if (fs::is_directory(candidate / "Data", ec))
      return fs::weakly_canonical(candidate, ec);
  }
  return "assets";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Glimmerhop, a crossword word game"};
  app.set_version_flag("--version", "glimmerhop 0.1.0");
  std::string dataDir, assetsDir, today;
  std::optional<std::uint64_t> seed;
  bool headless = false;
  app.add_option("--data-dir", dataDir, "Folder of the save file (default: XDG data folder)");
  app.add_option("--assets", assetsDir, "Folder of the game's assets");
  app.add_option("--today", today, "Fix today's date, YYYY-MM-DD")
      ->check([](const std::string& text) {
        return Libraries::DateTime::Parse(text) ? std::string() : "not a date YYYY-MM-DD";
      });
  app.add_option("--seed", seed, "Seed every random generator");
  app.add_flag("--headless", headless, "Run without a window");
  CLI11_PARSE(app, argc, argv);

  if (seed)
    Libraries::Random::SetGlobalSeed(*seed);
  std::unique_ptr<Libraries::FixedClock> fixedClock;
  if (!today.empty()) {
    fixedClock = std::make_unique<Libraries::FixedClock>(*Libraries::DateTime::Parse(today));
    Libraries::Clock::Install(fixedClock.get());
  }
  Libraries::Resources::SetAssetsFolder(FindAssets(assetsDir, argv[0]));
  if (!dataDir.empty())
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(dataDir);

  try {
    Manager::LevelManager levels;
    Manager::GameStateManager state;
    Manager::DictionaryManager dictionary;
    dictionary.Start();

    const auto& settings = state.Settings;
    const auto& level = levels.GetLevelByGlobalLevelNumber(settings.LevelNumber);
    fmt::print("Glimmerhop: {} levels loaded from {}.\n", levels.Levels.size(),
               Libraries::Resources::AssetsFolder().string());
    fmt::print("Save file: {}\n", Libraries::Utility::StorageUtility::PathOf(
                                      Manager::GameStateManager::GameStateFileName)
                                      .string());
    fmt::print("Next level: {} ({}, {} {}), {} coins, daily gift {}.\n", settings.LevelNumber + 1,
               level->ThemeName.value_or(""), level->LevelSetName.value_or(""),
               level->LevelNumber + 1, settings.CoinsAvailable,
               settings.IsEligibleForDailyReward() ? "due" : "not due");
    fmt::print(
        "The game screens are still being built; this build loads the content and "
        "the save file.\n");
  } catch (const std::exception& e) {
    fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
    return 1;
  }
  if (fixedClock)
    Libraries::Clock::Install(nullptr);
  return 0;
}
