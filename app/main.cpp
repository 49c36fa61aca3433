#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/PlatformSetup.h"
#include "app/WindowedPlay.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlWindow.h"
#include "flow/GameScreen.h"
#include "model/UXLevel.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "scene/AdVideoPanel.h"
#include "scene/GameScene.h"
#include "scene/KeyboardPlay.h"
#include "scene/ScenarioPlayer.h"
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

// Plays the saved level by itself: play, every word of the level spelled in turn, then on
// to the level-complete dialog, with a dump line after each step. With a folder, it also
// keeps screenshots of the home screen, the level in progress and the level-complete dialog.
void PlayDemo(Game::GameScene& game, Game::ScenarioPlayer& player, const fs::path& shots = {}) {
  auto shoot = [&](const char* name) {
    if (!shots.empty())
      player.TakeScreenshot(shots / name);
  };
  player.Frames(1);
  std::cout << player.Dump() << '\n';
  shoot("home.png");
  player.Press("PlayButton");
  player.Wait(1.0f);
  std::cout << player.Dump() << '\n';
  const auto level = game.GameScreen->CurrentLevel();
  if (!level)
    return;
  bool first = true;
  for (const auto& word : level->Words) {
    if (level->IsWordFound(word.ActualWord.value_or("")))
      continue;
    player.Spell(word.ActualWord.value_or(""));
    player.Wait(1.5f);
    std::cout << player.Dump() << '\n';
    if (std::exchange(first, false))
      shoot("level.png");
  }
  player.Wait(2.0f);
  std::cout << player.Dump() << '\n';
  shoot("level-complete.png");
}

// SDL falls back to its offscreen driver when nothing else starts: windows nobody can see.
// The game takes that as no display unless the offscreen driver was asked for by name
// (as windowed tests without an X server do).
bool DisplayForPlayer() {
  if (!Engine::Sdl::SdlWindow::DisplayAvailable())
    return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && std::string_view(asked) == "offscreen")
    return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver && std::string_view(driver) == "offscreen";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return !invisible;
}

std::vector<std::string> ReadLines(std::istream& input) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(input, line);)
    lines.push_back(std::move(line));
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Glimmerhop, a crossword word game"};
  app.set_version_flag("--version", "glimmerhop 0.1.0");
  std::string dataDir, assetsDir, today, script, remoteSettings, ads = "ok";
  std::optional<std::uint64_t> seed;
  bool headless = false;
  bool reminders = false;
  app.add_option("--data-dir", dataDir, "Folder of the save file and the platform stand-ins");
  app.add_option("--assets", assetsDir, "Folder of the game's assets");
  app.add_option("--today", today, "Fix today's date, YYYY-MM-DD")
      ->check([](const std::string& text) {
        return Libraries::DateTime::Parse(text) ? std::string() : "not a date YYYY-MM-DD";
      });
  app.add_option("--seed", seed, "Seed every random generator");
  app.add_flag("--headless", headless, "Run without a window at 60 frames per second of game time");
  app.add_option("--script", script, "Scenario to play, a file or - for standard input");
  std::string screenshots;
  app.add_option("--screenshots", screenshots,
                 "Folder of the demo's screenshots when there is no display (default: "
                 "screenshots in the data folder)");
  app.add_flag("--reminders", reminders, "List the pending reminders and exit");
  app.add_option(
      "--remote-settings", remoteSettings,
      "JSON file of the remote flags (default: remote-settings.json in the data folder)");
  app.add_option("--ads", ads, "Whether the simulated ad network loads videos")
      ->check(CLI::IsMember({"ok", "fail"}));
  CLI11_PARSE(app, argc, argv);

  if (seed) {
    Libraries::Random::SetGlobalSeed(*seed);
    Libraries::Extensions::EnumerableExtensions::Seed(*seed);
  }
  Libraries::Resources::SetAssetsFolder(FindAssets(assetsDir, argv[0]));
  if (!dataDir.empty())
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(dataDir);
  const fs::path dataFolder = Libraries::Utility::StorageUtility::PersistentDataFolder();
  // One game per data folder, held to the end of main: a second would race this one's saves.
  const auto folderLock = App::LockDataFolder(
      dataFolder, [&] { return !headless && !reminders && DisplayForPlayer(); });
  if (!folderLock)
    return 1;

  App::PlatformSetup::Options options;
  options.DataFolder = dataFolder;
  if (!today.empty())
    options.Today = *Libraries::DateTime::Parse(today);
  options.AdsFail = ads == "fail";
  options.RemoteSettingsFile = remoteSettings;
  // Scripted and headless runs only record links: a script must not start the desktop's
  // mail program.
  options.OpenLinks = !headless && script.empty();

  std::unique_ptr<Engine::Sdl::SdlWindow> window;
  if (!headless && !reminders && DisplayForPlayer()) {
    window = std::make_unique<Engine::Sdl::SdlWindow>(Engine::Sdl::SdlWindow::Settings{});
    if (!window->IsOpen())
      window.reset();
  }
  const bool demo = !headless && !window && !reminders;
  const fs::path shots =
      fs::absolute(screenshots.empty() ? dataFolder / "screenshots" : fs::path(screenshots));
  if (demo) {
    std::error_code error;
    fs::create_directories(shots, error);
    fmt::print("no display found: running the headless demo; screenshots in {}\n", shots.string());
  }
  options.Window = window.get();

  try {
    App::PlatformSetup platform(options);
    if (reminders) {
      platform.PrintReminders(std::cout);
      return 0;
    }

    Game::GameScene game(platform.Configure({}));
    platform.Follow(game.GetScene());
    platform.PresentVideosOn(*game.AdVideo);
    Game::ScenarioSources sources = platform.Sources();
    sources.Screenshot = [&game](const fs::path& path) {
      return Engine::Sdl::Screenshot::Write(game.GetScene(), path);
    };
    Game::ScenarioPlayer player(game, std::move(sources), std::cout);
    // Scripts start once the first-frame steps have run: the managers are all in place.
    player.Frames(1);
    // A run that played on with saves failing may have lost progress: its status says so.
    const auto finished = [&game] {
      const int failed = game.State().FailedSaveCount();
      if (failed == 0)
        return 0;
      fmt::print(stderr, "glimmerhop: {} of this run's saves failed; progress may be lost\n",
                 failed);
      return 3;
    };

    if (demo) {
      PlayDemo(game, player, shots);
      return finished();
    }
    if (script.empty() && headless) {
      PlayDemo(game, player);
      return finished();
    }
    std::istringstream file;
    if (!script.empty() && script != "-") {
      try {
        file.str(Game::ScenarioPlayer::ReadScript(script));
      } catch (const Game::ScenarioError& error) {
        fmt::print(stderr, "glimmerhop: {}\n", error.what());
        return 2;
      }
    }
    std::istream& input = script == "-" ? std::cin : file;
    if (window) {
      // Frames paced by the wall clock go on while the disk flushes the save.
      game.State().SetFrameSaves(Manager::GameStateManager::FrameSaves::InBackground);
      Engine::Sdl::SdlApp loop(game.GetScene(), *window);
      Game::KeyboardPlay keyboard(game);
      std::optional<App::WindowedScript> scripted;
      if (!script.empty()) {
        scripted.emplace(player, loop, ReadLines(input));
        scripted->Start(*game.Root);
      }
      loop.SetEventHook([&](const SDL_Event& event) {
        if (scripted && scripted->Handle(event))
          return;
        if (const auto key = App::ToPlayKey(event))
          keyboard.Handle(*key);
      });
      loop.Run();
      if (scripted && scripted->Failure()) {
        fmt::print(stderr, "{}: line {}: {}\n", script == "-" ? "script" : script,
                   scripted->Failure()->Line, scripted->Failure()->Reason);
        return 2;
      }
      return finished();
    }
    if (const auto failure = player.Run(input)) {
      fmt::print(stderr, "{}: line {}: {}\n", script == "-" ? "script" : script, failure->Line,
                 failure->Reason);
      return 2;
    }
    return finished();
  } catch (const std::exception& e) {
    fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
    return 1;
  }
  return 0;
}
