#include "driver/Run.h"

#include <SDL.h>
#include <fmt/core.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/HeadlessDemo.h"
#include "driver/PlatformSetup.h"
#include "driver/ScenarioPlayer.h"
#include "driver/WindowedPlay.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlWindow.h"
#include "persistence/GameStateManager.h"
#include "scene/GameScene.h"
#include "scene/KeyboardPlay.h"

namespace Quorlane::Driver {

namespace fs = std::filesystem;

namespace {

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

std::unique_ptr<Engine::Sdl::SdlWindow> OpenWindow() {
  auto window = std::make_unique<Engine::Sdl::SdlWindow>(Engine::Sdl::SdlWindow::Settings{});
  if (!window->IsOpen())
    window.reset();
  return window;
}

std::vector<std::string> ReadLines(std::istream& input) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(input, line);)
    lines.push_back(std::move(line));
  return lines;
}

std::string ScriptName(const RunSettings& settings) {
  return settings.Script == "-" ? "script" : settings.Script;
}

// A run that played on with saves failing may have lost progress: its status says so.
int Finished(Game::GameScene& game) {
  const int failed = game.State().FailedSaveCount();
  if (failed == 0)
    return 0;
  fmt::print(stderr, "glimmerhop: {} of this run's saves failed; progress may be lost\n", failed);
  return 3;
}

// Played by hand, or by the script from the window's own frame loop, until it closes.
int PlayInWindow(Game::GameScene& game, Game::ScenarioPlayer& player,
                 Engine::Sdl::SdlWindow& window, std::istream& input, const RunSettings& settings) {
  // Frames paced by the wall clock go on while the disk flushes the save.
  game.State().SetFrameSaves(Manager::GameStateManager::FrameSaves::InBackground);
  Engine::Sdl::SdlApp loop(game.GetScene(), window);
  Game::KeyboardPlay keyboard(game);
  std::optional<WindowedScript> scripted;
  if (!settings.Script.empty()) {
    scripted.emplace(player, loop, ReadLines(input));
    scripted->Start(*game.Root);
  }
  loop.SetEventHook([&](const SDL_Event& event) {
    if (scripted && scripted->Handle(event))
      return;
    if (const auto key = ToPlayKey(event))
      keyboard.Handle(*key);
  });
  loop.Run();
  if (scripted && scripted->Failure()) {
    fmt::print(stderr, "{}: line {}: {}\n", ScriptName(settings), scripted->Failure()->Line,
               scripted->Failure()->Reason);
    return 2;
  }
  return Finished(game);
}

int Play(Mode mode, const RunSettings& settings, Engine::Sdl::SdlWindow* window,
         const fs::path& shots) {
  PlatformSetup::Options options;
  options.DataFolder = settings.DataFolder;
  options.Today = settings.Today;
  options.AdsFail = settings.AdsFail;
  options.RemoteSettingsFile = settings.RemoteSettingsFile;
  // Scripted and headless runs only record links: a script must not start the desktop's
  // mail program.
  options.OpenLinks = mode != Mode::Headless && settings.Script.empty();
  options.Window = window;

  PlatformSetup platform(options);
  if (mode == Mode::Reminders) {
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

  if (mode == Mode::Demo) {
    PlayDemo(game, player, std::cout, shots);
    return Finished(game);
  }
  if (settings.Script.empty() && mode == Mode::Headless) {
    PlayDemo(game, player, std::cout);
    return Finished(game);
  }
  std::istringstream file;
  if (!settings.Script.empty() && settings.Script != "-") {
    try {
      file.str(Game::ScenarioPlayer::ReadScript(settings.Script));
    } catch (const Game::ScenarioError& error) {
      fmt::print(stderr, "glimmerhop: {}\n", error.what());
      return 2;
    }
  }
  std::istream& input = settings.Script == "-" ? std::cin : file;
  if (window)
    return PlayInWindow(game, player, *window, input, settings);
  if (const auto failure = player.Run(input)) {
    fmt::print(stderr, "{}: line {}: {}\n", ScriptName(settings), failure->Line, failure->Reason);
    return 2;
  }
  return Finished(game);
}

}  // namespace

Mode ChooseMode(bool headless, bool reminders) {
  if (reminders)
    return Mode::Reminders;
  if (headless)
    return Mode::Headless;
  return DisplayForPlayer() ? Mode::Window : Mode::Demo;
}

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

int Run(Mode mode, const RunSettings& settings) {
  // One game per data folder, held to the end of the run: a second would race its saves.
  const auto folderLock =
      LockDataFolder(settings.DataFolder, [mode] { return mode == Mode::Window; });
  if (!folderLock)
    return 1;

  std::unique_ptr<Engine::Sdl::SdlWindow> window;
  if (mode == Mode::Window) {
    window = OpenWindow();
    if (!window)
      mode = Mode::Demo;
  }
  const fs::path shots = fs::absolute(
      settings.Screenshots.empty() ? settings.DataFolder / "screenshots" : settings.Screenshots);
  if (mode == Mode::Demo) {
    std::error_code error;
    fs::create_directories(shots, error);
    fmt::print("no display found: running the headless demo; screenshots in {}\n", shots.string());
  }

  try {
    return Play(mode, settings, window.get(), shots);
  } catch (const std::exception& e) {
    fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
    return 1;
  }
}

}  // namespace Quorlane::Driver
