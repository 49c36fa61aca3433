#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/platform/RemoteSettings.h"

namespace Quorlane::Engine::Desktop {

// Remote settings kept in a local JSON file, by default "remote-settings.json" in the data
// folder: an object of boolean members, e.g. {"RateAppCloseButton": true,
// "RateAppReward": false}. The first subscription starts the one fetch of the run:
// FetchMilliseconds of game time later the file is read and the completion event raised,
// once. A missing file, one that is not a JSON object, or a member that is not a boolean
// gives the caller's default for that key (with one log line for a damaged file).
class DesktopRemoteSettings final : public RemoteSettings {
 public:
  static constexpr const char* FileName = "remote-settings.json";
  static constexpr int FetchMilliseconds = 500;

  // `file` is the settings file: DefaultFile(dataFolder), or one named on the command line.
  explicit DesktopRemoteSettings(std::filesystem::path file);
  ~DesktopRemoteSettings() override;
  DesktopRemoteSettings(const DesktopRemoteSettings&) = delete;
  DesktopRemoteSettings& operator=(const DesktopRemoteSettings&) = delete;

  static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder) {
    return dataFolder / FileName;
  }

  bool GetBool(std::string_view key, bool defaultValue) const override;

  // Reads the file now; the values stay as read until the next call. Returns the booleans
  // found (empty for a missing or damaged file).
  static std::map<std::string, bool> ReadFile(const std::filesystem::path& file);

  const std::filesystem::path& File() const { return file; }
  bool Fetched() const { return fetched; }

 protected:
  void OnSubscribed() override;

 private:
  // The fetch holds only this token weakly: a service gone before the wait ends is left
  // alone.
  static Task<void> FetchAsync(std::weak_ptr<DesktopRemoteSettings*> self);

  std::filesystem::path file;
  std::map<std::string, bool> values;
  std::shared_ptr<DesktopRemoteSettings*> token;
  bool fetchStarted = false;
  bool fetched = false;
};

}  // namespace Quorlane::Engine::Desktop
