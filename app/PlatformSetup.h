#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "engine/Scene.h"
#include "scene/ScenarioPlayer.h"
#include "util/DateTime.h"

namespace Quorlane::App {

// The platform services of a run without a window: the headless engine services (recorded
// audio, stb images, SDL2_ttf text metrics, recorded links) and the desktop stand-ins for
// reminders, ads and analytics, which keep their files in the data folder. Installed while
// this object lives.
class PlatformSetup {
 public:
  struct Options {
    std::filesystem::path DataFolder;
    // The calendar date; the system's when absent.
    std::optional<Libraries::DateTime> Today;
    // The simulated ad network fails every load.
    bool AdsFail = false;
  };

  explicit PlatformSetup(const Options& options);
  ~PlatformSetup();
  PlatformSetup(const PlatformSetup&) = delete;
  PlatformSetup& operator=(const PlatformSetup&) = delete;

  // Audio times follow the scene's clock.
  void Follow(const Engine::Scene& scene);
  Game::ScenarioSources Sources() const;
  // The scene values that come from the services configuration of the data folder.
  Game::SceneValues Configure(Game::SceneValues values) const;
  // One line per pending reminder, earliest first.
  void PrintReminders(std::ostream& out) const;

 private:
  struct Services;
  std::unique_ptr<Services> services;
};

}  // namespace Quorlane::App
