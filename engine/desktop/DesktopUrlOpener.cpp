#include "engine/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "util/Log.h"
#include "util/StringExtensions.h"

extern char** environ;

namespace Quorlane::Engine::Desktop {

using Libraries::Log;

namespace {

constexpr std::array<std::string_view, 2> AllowedSchemes{"market:", "mailto:"};
// Long enough to recognise a link, short enough for one log line.
constexpr std::size_t LoggedLength = 80;

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() >= scheme.size() && Libraries::Extensions::StringExtensions::EqualsIgnoreCase(
                                            url.substr(0, scheme.size()), scheme);
}

// The link as it may appear in a log line: control characters shown as escapes, so a
// refused link cannot forge lines of its own.
std::string Printable(std::string_view url) {
  std::string shown;
  for (const char c : url.substr(0, LoggedLength)) {
    if (IsControl(c))
      shown += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else
      shown += c;
  }
  if (url.size() > LoggedLength)
    shown += "...";
  return shown;
}

bool SpawnProcess(const std::vector<std::string>& arguments, int& pid) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Error(fmt::format("Could not start {} ({}); is xdg-utils installed?", arguments[0],
                           std::strerror(error)));
    return false;
  }
  pid = child;
  return true;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener() = default;

DesktopUrlOpener::DesktopUrlOpener(Spawner spawner) : spawner(std::move(spawner)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
  ReapChildren();
}

bool DesktopUrlOpener::IsAllowed(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), IsControl))
    return false;
  return std::any_of(AllowedSchemes.begin(), AllowedSchemes.end(),
                     [url](std::string_view scheme) { return HasScheme(url, scheme); });
}

std::vector<std::string> DesktopUrlOpener::ArgumentVector(std::string_view url) {
  return {Program, std::string(url)};
}

void DesktopUrlOpener::OpenURL(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Error("Refusing to open a link that is not a market: or mailto: link: " + Printable(url));
    return;
  }
  ReapChildren();
  if (Spawn(ArgumentVector(url)))
    Log::Info("Opened " + Printable(url));
}

bool DesktopUrlOpener::Spawn(const std::vector<std::string>& arguments) {
  if (spawner)
    return spawner(arguments);
  int pid = 0;
  if (!SpawnProcess(arguments, pid))
    return false;
  children.push_back(pid);
  return true;
}

void DesktopUrlOpener::ReapChildren() {
  std::erase_if(children, [](int pid) {
    int status = 0;
    const pid_t result = waitpid(pid, &status, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
  });
}

}  // namespace Quorlane::Engine::Desktop
