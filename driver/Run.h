#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "util/DateTime.h"

namespace Quorlane::Driver {

// How a run plays.
enum class Mode {
  // Lists the pending reminders and ends.
  Reminders,
  // In a window: played by hand, or by a script one line a frame. Without a window that
  // opens, the demo instead.
  Window,
  // No display to play on: the demo plays the saved level by itself and keeps screenshots.
  Demo,
  // No window, 60 frames a second of game time as fast as the machine allows: the script,
  // or the demo without one.
  Headless,
};

struct RunSettings {
  std::filesystem::path DataFolder;
  // The player named the data folder. Otherwise the demo plays in a fresh folder of its
  // own and leaves the player's progress alone.
  bool DataFolderGiven = false;
  // The calendar date; the system's when absent.
  std::optional<Libraries::DateTime> Today;
  // The scenario: a file, "-" for standard input, empty for none.
  std::string Script;
  // The demo's screenshots; a folder in the data folder when empty (the one folder of the
  // demo's own data folder that is kept).
  std::filesystem::path Screenshots;
  // The remote flags' file; the data folder's when empty.
  std::filesystem::path RemoteSettingsFile;
  // The simulated ad network fails every load.
  bool AdsFail = false;
};

// The mode the command line asks for: a window wherever a display shows one.
Mode ChooseMode(bool headless, bool reminders);

// The assets folder: `given`, else $GLIMMERHOP_ASSETS, else next to an installed or a built
// binary, else ./assets.
std::filesystem::path FindAssets(const std::string& given, const char* argv0);

// Runs the game on the data folder, held for the run, and gives the process's exit status:
// 0 done, 1 it could not start (another game holds the folder), 2 a script failed, 3 a save
// failed on the way and progress may be lost.
int Run(Mode mode, const RunSettings& settings);

}  // namespace Quorlane::Driver
