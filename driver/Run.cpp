#include "driver/Run.h"

#include <SDL.h>
#include <fmt/core.h>

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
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
#include "persistence/StorageUtility.h"
#include "scene/GameScene.h"
#include "scene/KeyboardPlay.h"
#include "util/SafeFile.h"

namespace Quorlane::Driver {

namespace fs = std::filesystem;

namespace {

// SDL falls back to its offscreen driver when nothing else starts: windows nobody can see.
// The game takes that as no display unless the offscreen driver was asked for by name
// (as windowed tests without an X server do).
bool DisplayForPlayer() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool offscreenAsked = asked && std::string_view(asked) == "offscreen";
  // Without a display server named, probing one only gets a complaint on standard error
  // from the library that looks for it.
  if (!offscreenAsked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return false;
  if (!Engine::Sdl::SdlWindow::DisplayAvailable())
    return false;
  if (offscreenAsked)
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

// Plays the demo rather than a script or the player's own game.
bool PlaysDemo(Mode mode, const RunSettings& settings) {
  return mode == Mode::Demo || (mode == Mode::Headless && settings.Script.empty());
}

// A fresh owner-only folder for a demo run, removed at its end but for its screenshots
// folder when those are to be kept there.
class DemoFolder {
 public:
  explicit DemoFolder(bool keepScreenshots) : keepScreenshots(keepScreenshots) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "glimmerhop-demo-XXXXXX").string();
    if (error || ::mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error(
          fmt::format("no temporary folder for the demo: {}", std::strerror(errno)));
    path = pattern;
  }
  ~DemoFolder() {
    std::error_code error;
    if (!keepScreenshots) {
      fs::remove_all(path, error);
      return;
    }
    // remove_all does not follow links: nothing outside the folder goes.
    for (const auto& entry : fs::directory_iterator(path, error)) {
      if (entry.path().filename() != "screenshots")
        fs::remove_all(entry.path(), error);
    }
  }
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;
  const fs::path& Path() const { return path; }

 private:
  fs::path path;
  bool keepScreenshots;
};

// The picture writer opens whatever the name leads to and keeps the process's file mode: a
// link is refused, and the picture is the player's alone.
bool WriteScreenshot(Game::GameScene& game, const fs::path& path, Game::Vector2 window) {
  std::error_code error;
  if (fs::is_symlink(path, error)) {
    fmt::print(stderr, "glimmerhop: not writing the screenshot through the link {}\n",
               path.string());
    return false;
  }
  if (!Engine::Sdl::Screenshot::Write(game.GetScene(), path, {}, window))
    return false;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, error);
  return !error;
}

// A run that played on with saves failing may have lost progress: its status says so.
int Finished(Game::GameScene& game) {
  const int failed = game.State().FailedSaveCount();
  if (failed == 0)
    return 0;
  fmt::print(stderr, "glimmerhop: {} of this run's saves failed; progress may be lost\n", failed);
  return 3;
}

// Taken while the program's statics are made, before main runs.
const std::chrono::steady_clock::time_point Started = std::chrono::steady_clock::now();

// The line a start-up measurement waits for, flushed at once since the output may be a
// pipe; the sound device opens only after it.
void FirstFramePresented(PlatformSetup& platform) {
  const std::chrono::duration<double, std::milli> since =
      std::chrono::steady_clock::now() - Started;
  fmt::print("glimmerhop: first frame drawn {:.0f} ms after start\n", since.count());
  std::fflush(stdout);
  platform.FirstFramePresented();
}

// Played by hand, or by the script from the window's own frame loop, until it closes.
int PlayInWindow(Game::GameScene& game, Game::ScenarioPlayer& player, PlatformSetup& platform,
                 Engine::Sdl::SdlWindow& window, std::istream& input, const RunSettings& settings) {
  // Frames paced by the wall clock go on while the disk flushes the save.
  game.State().SetFrameSaves(Manager::GameStateManager::FrameSaves::InBackground);
  Engine::Sdl::SdlApp loop(game.GetScene(), window);
  loop.SetFirstPresentHook([&platform] { FirstFramePresented(platform); });
  Game::KeyboardPlay keyboard(game);
  std::optional<WindowedScript> scripted;
  if (!settings.Script.empty()) {
    scripted.emplace(player, loop, ReadLines(input));
    scripted->Start(*game.Root);
  }
  // Ending the loop is enough to keep the progress: every frame already handed its save
  // over, and the end of the run waits for the last one to reach the disk.
  loop.SetEventHook([&](const SDL_Event& event) {
    if (scripted && scripted->Handle(event))
      return;
    if (IsQuitKey(event)) {
      loop.Quit();
      return;
    }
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
  sources.Screenshot = [&game](const fs::path& path, Game::Vector2 window) {
    return WriteScreenshot(game, path, window);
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
    return PlayInWindow(game, player, platform, *window, input, settings);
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

int Run(Mode mode, const RunSettings& given) {
  RunSettings settings = given;
  // One game per data folder, held to the end of the run: a second would race its saves.
  std::optional<Libraries::DataFolderLock> folderLock;
  std::unique_ptr<Engine::Sdl::SdlWindow> window;
  if (mode == Mode::Window) {
    folderLock = LockDataFolder(settings.DataFolder, [] { return true; });
    if (!folderLock)
      return 1;
    window = OpenWindow();
    if (!window) {
      mode = Mode::Demo;
      folderLock.reset();
    }
  }
  std::optional<DemoFolder> scratch;
  if (PlaysDemo(mode, settings) && !settings.DataFolderGiven) {
    try {
      scratch.emplace(settings.Screenshots.empty() && mode == Mode::Demo);
    } catch (const std::exception& e) {
      fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
      return 1;
    }
    settings.DataFolder = scratch->Path();
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(settings.DataFolder);
  }
  if (!folderLock) {
    folderLock = LockDataFolder(settings.DataFolder, [] { return false; });
    if (!folderLock)
      return 1;
  }

  const fs::path shots = fs::absolute(
      settings.Screenshots.empty() ? settings.DataFolder / "screenshots" : settings.Screenshots);
  if (mode == Mode::Demo) {
    try {
      Libraries::SafeFile::CreateFolderOwnerOnly(shots);
    } catch (const std::exception& e) {
      fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
      return 1;
    }
    fmt::print("no display found: running the headless demo; screenshots in {}\n", shots.string());
  }

  try {
    const int status = Play(mode, settings, window.get(), shots);
    folderLock.reset();
    return status;
  } catch (const std::exception& e) {
    fmt::print(stderr, "glimmerhop: cannot start: {}\n", e.what());
    return 1;
  }
}

}  // namespace Quorlane::Driver
