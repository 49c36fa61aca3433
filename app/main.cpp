/*
 * Turns the command line into RunSettings and returns the result of Driver::Run as the exit code.
 * The random seeds and the asset and data folders are set for the whole process before the run
 * starts.
 */
#include <sys/stat.h>
#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "driver/Run.h"
#include "persistence/StorageUtility.h"
#include "util/DateTime.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"
#include "util/Resources.h"

using namespace Quorlane;

int main(int argc, char** argv) {
  CLI::App app{"Glimmerhop, a crossword word game"};
  app.set_version_flag("--version", "glimmerhop 0.1.0");
  std::string dataDir, assetsDir, today, script, screenshots, remoteSettings, ads = "ok";
  // Optional, so that an explicit seed of 0 still counts as given.
  std::optional<std::uint64_t> seed;
  bool headless = false;
  bool reminders = false;
  app.add_option("--data-dir", dataDir, "Folder of the save file and the platform stand-ins");
  app.add_option("--assets", assetsDir, "Folder of the game's assets");
  app.add_option("--today", today, "Fix today's date, YYYY-MM-DD")
      ->check([](const std::string& text) {
        // CLI11 takes an empty string from a check as success and anything else as the error
        // message.
        return Libraries::DateTime::Parse(text) ? std::string() : "not a date YYYY-MM-DD";
      });
  app.add_option("--seed", seed, "Seed every random generator");
  app.add_flag("--headless", headless, "Run without a window at 60 frames per second of game time");
  app.add_option("--script", script, "Scenario to play, a file or - for standard input");
  app.add_option("--screenshots", screenshots,
                 "Folder of the demo's screenshots when there is no display (default: "
                 "screenshots in the data folder)");
  app.add_flag("--reminders", reminders, "List the pending reminders and exit");
  app.add_option(
      "--remote-settings", remoteSettings,
      "JSON file of the remote flags (default: remote-settings.json in the data folder)");
  app.add_option("--ads", ads, "Whether the simulated ad network loads videos")
      ->check(CLI::IsMember({"ok", "fail"}));
  // The macro returns from main on a bad option, and also after --help or --version, so nothing
  // below runs then.
  CLI11_PARSE(app, argc, argv);
  // Whatever writes a file for the game, a library's writer included, keeps it the player's.
  ::umask(077);

  if (seed) {
    Libraries::Random::SetGlobalSeed(*seed);
    Libraries::Extensions::EnumerableExtensions::Seed(*seed);
  }
  Libraries::Resources::SetAssetsFolder(Driver::FindAssets(assetsDir, argv[0]));
  if (!dataDir.empty())
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(dataDir);

  Driver::RunSettings settings;
  // Read back from StorageUtility instead of dataDir, which is empty when the option was not
  // given; DataFolderGiven tells the two cases apart.
  settings.DataFolder = Libraries::Utility::StorageUtility::PersistentDataFolder();
  settings.DataFolderGiven = !dataDir.empty();
  // The dereference relies on the check on --today, which has already refused text that Parse
  // cannot read.
  if (!today.empty())
    settings.Today = *Libraries::DateTime::Parse(today);
  settings.Script = script;
  settings.Screenshots = screenshots;
  settings.RemoteSettingsFile = remoteSettings;
  // IsMember has limited the value to ok or fail, so false here means ok, the default.
  settings.AdsFail = ads == "fail";
  return Driver::Run(Driver::ChooseMode(headless, reminders), settings);
}
