#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace Quorlane::Engine::Desktop {

// Hands store and mail links to the desktop's own opener: `xdg-open` started directly
// (posix_spawnp, no shell) with the link as its single argument. Only "market:" and
// "mailto:" links without control characters are handed on; anything else is refused with
// one log line, since a link may come from a file the player can edit.
//
// A link counts as opened only when the opener says so: its exit status is read once it has
// ended, from the frame loop and without waiting, and a failure is logged as one. A desktop
// seldom has an application for "market:" links; for a store page nothing opened, the
// store's web page for the same application is opened instead.
class DesktopUrlOpener final : public UrlOpener {
 public:
  static constexpr const char* Program = "xdg-open";
  static constexpr const char* StoreWebPagePrefix =
      "https://play.google.com/store/apps/details?id=";
  // How often, in game time, a started opener is asked whether it has ended.
  static constexpr int PollMilliseconds = 100;

  // Starts the program with these arguments (the program's name first); false when it
  // could not be started. A program started this way counts as having opened the link.
  using Spawner = std::function<bool(const std::vector<std::string>& arguments)>;
  // Starts the program; the child's id, or none when it could not be started.
  using Starter = std::function<std::optional<int>(const std::vector<std::string>& arguments)>;
  // The exit status of a started child once it has ended, none while it runs; never waits.
  // A status below 0 means it ended with a status nobody can know.
  using Watcher = std::function<std::optional<int>(int child)>;

  // Starts real processes.
  DesktopUrlOpener();
  // For tests: `spawner` receives the argument vector instead of a process being started.
  explicit DesktopUrlOpener(Spawner spawner);
  // For tests: children started and watched by these instead of real processes.
  DesktopUrlOpener(Starter starter, Watcher watcher);
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  void OpenURL(std::string_view url) override;
  // Acts on each child that has ended: logs its link opened, opens the store's web page
  // after a store link nothing took, or logs the failure. Never waits; a routine calls it
  // every PollMilliseconds while a child runs.
  void Poll();

  // A "market:" or "mailto:" link (scheme in any letter case) with no control character.
  static bool IsAllowed(std::string_view url);
  // {"xdg-open", url}: the link is one argument, whatever it holds.
  static std::vector<std::string> ArgumentVector(std::string_view url);
  // The store's web page for a "market://details?id=" link whose identifier is a plain
  // package name (letters, digits, '_' and '.'); none for any other link.
  static std::optional<std::string> StoreWebPage(std::string_view url);

 private:
  class Children;

  std::shared_ptr<Children> children;
};

}  // namespace Quorlane::Engine::Desktop
