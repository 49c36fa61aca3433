#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UrlOpener.h"

namespace Quorlane::Engine::Desktop {

// Hands store and mail links to the desktop's own opener: `xdg-open` started directly
// (posix_spawnp, no shell) with the link as its single argument. Only "market:" and
// "mailto:" links without control characters are handed on; anything else is refused with
// one log line, since a link may come from a file the player can edit.
class DesktopUrlOpener final : public UrlOpener {
 public:
  static constexpr const char* Program = "xdg-open";

  // Starts the program with these arguments (the program's name first); false when it
  // could not be started.
  using Spawner = std::function<bool(const std::vector<std::string>& arguments)>;

  // Starts real processes.
  DesktopUrlOpener();
  // For tests: `spawner` receives the argument vector instead of a process being started.
  explicit DesktopUrlOpener(Spawner spawner);
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  void OpenURL(std::string_view url) override;

  // A "market:" or "mailto:" link (scheme in any letter case) with no control character.
  static bool IsAllowed(std::string_view url);
  // {"xdg-open", url}: the link is one argument, whatever it holds.
  static std::vector<std::string> ArgumentVector(std::string_view url);

 private:
  bool Spawn(const std::vector<std::string>& arguments);
  // Collects children that have ended, without waiting for the others.
  void ReapChildren();

  Spawner spawner;
  std::vector<int> children;
};

}  // namespace Quorlane::Engine::Desktop
