#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "driver/ScenarioPlayer.h"
#include "engine/ui/Scene.h"
#include "util/DataFolderLock.h"
#include "util/DateTime.h"

namespace Quorlane::Game {
class AdVideoPanel;
}
namespace Quorlane::Engine::Sdl {
class SdlWindow;
}

namespace Quorlane::Driver {

// The platform services of a run: without a window the headless engine services (recorded
// audio, stb images, SDL2_ttf text metrics), with one the SDL services (mixer sound); in
// both the desktop stand-ins for reminders, ads, analytics and remote settings, which keep
// their files in the data folder. Every link is recorded for the dumps and, unless told
// otherwise, handed to the desktop's opener. Installed while this object lives.
class PlatformSetup {
 public:
  struct Options {
    std::filesystem::path DataFolder;
    // The calendar date; the system's when absent.
    std::optional<Libraries::DateTime> Today;
    // The simulated ad network fails every load.
    bool AdsFail = false;
    // The remote flags' file; remote-settings.json in the data folder when empty.
    std::filesystem::path RemoteSettingsFile;
    // Hand links to the desktop's opener; scripted runs only record them.
    bool OpenLinks = true;
    // The open window the game plays in; none for a headless run. Must outlive this object.
    const Engine::Sdl::SdlWindow* Window = nullptr;
  };

  explicit PlatformSetup(const Options& options);
  ~PlatformSetup();
  PlatformSetup(const PlatformSetup&) = delete;
  PlatformSetup& operator=(const PlatformSetup&) = delete;

  // Headless audio times follow the scene's clock; real sound keeps real time.
  void Follow(const Engine::Scene& scene);
  // A window's sound device opens once its first frame is on the screen; what played
  // before starts then. Nothing to do headless.
  void FirstFramePresented();
  // The simulated network's videos play on `panel` from now on, while it exists.
  void PresentVideosOn(Game::AdVideoPanel& panel);
  Game::ScenarioSources Sources() const;
  // The scene values that come from the services configuration of the data folder.
  Game::SceneValues Configure(Game::SceneValues values) const;
  // One line per pending reminder, earliest first.
  void PrintReminders(std::ostream& out) const;

 private:
  struct Services;
  std::unique_ptr<Services> services;
};

// Holds `dataFolder` for this run, after clearing what a killed game left in it (a folder
// nothing can be written in is held by nothing, with one log line). When another game
// holds it, says so on standard error (and in a message box when `inWindow` answers true)
// and gives none: the run must then end.
std::optional<Libraries::DataFolderLock> LockDataFolder(const std::filesystem::path& dataFolder,
                                                        const std::function<bool()>& inWindow);

}  // namespace Quorlane::Driver
