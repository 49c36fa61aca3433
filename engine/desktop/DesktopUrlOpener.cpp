#include "engine/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/async/TaskScheduler.h"
#include "util/Log.h"
#include "util/StringExtensions.h"

extern char** environ;

namespace Quorlane::Engine::Desktop {

using Libraries::Log;

namespace {

constexpr std::array<std::string_view, 2> AllowedSchemes{"market:", "mailto:"};
constexpr std::string_view StoreLinkPrefix = "market://details?id=";
// Long enough to recognise a link, short enough for one log line.
constexpr std::size_t LoggedLength = 80;
// Android's own limit for a package name.
constexpr std::size_t MaxPackageNameLength = 255;

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() >= scheme.size() && Libraries::Extensions::StringExtensions::EqualsIgnoreCase(
                                            url.substr(0, scheme.size()), scheme);
}

bool IsPackageNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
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

// xdg-open's own exit statuses.
std::string Outcome(int status) {
  switch (status) {
    case 1:
      return "exit status 1: its command line was refused";
    case 2:
      return "exit status 2: a file it needs does not exist";
    case 3:
      return "exit status 3: no program to open it was found";
    case 4:
      return "exit status 4: the program that should open it failed";
    default:
      return status > 128 ? fmt::format("ended by signal {}", status - 128)
                          : fmt::format("exit status {}", status);
  }
}

std::optional<int> SpawnProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
#if defined(__EMSCRIPTEN__)
  // A page can start no program: the start fails as if the opener were missing.
  const int error = ENOSYS;
#else
  const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
#endif
  if (error != 0) {
    Log::Error(fmt::format("Could not start {} ({}); is xdg-utils installed?", arguments[0],
                           std::strerror(error)));
    return std::nullopt;
  }
  return child;
}

std::optional<int> ExitStatus(int child) {
  int status = 0;
  const pid_t result = waitpid(child, &status, WNOHANG);
  if (result == 0)
    return std::nullopt;
  if (result != child)
    return -1;  // reaped elsewhere: nobody can tell how it went
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// What a child that opened nothing is followed by: a store link falls back to the store's
// web page once; the web page itself has nothing after it.
enum class Fallback { StoreWebPage, None };

}  // namespace

// The started children and what to do when each ends; shared with the routine that polls
// them, which holds it weakly, as the opener may go before the scene that runs the routine.
class DesktopUrlOpener::Children : public std::enable_shared_from_this<Children> {
 public:
  Children(Starter starter, Watcher watcher)
      : starter(std::move(starter)), watcher(std::move(watcher)) {}

  void Start(std::string url, Fallback fallback) {
    const std::optional<int> id = starter(ArgumentVector(url));
    if (!id)
      return;
    running.push_back({*id, std::move(url), fallback});
    Poll();
    KeepPolling();
  }

  void Poll() {
    // Ended children are taken out first: acting on one may start another.
    std::vector<std::pair<Child, int>> ended;
    std::erase_if(running, [&](const Child& child) {
      const std::optional<int> status = watcher(child.id);
      if (status)
        ended.emplace_back(child, *status);
      return status.has_value();
    });
    for (auto& [child, status] : ended)
      Ended(std::move(child), status);
  }

 private:
  struct Child {
    int id;
    std::string url;
    Fallback fallback;
  };

  // Clears the polling mark however the routine ends, its scene destroyed included.
  struct PollingMark {
    std::weak_ptr<Children> owner;
    ~PollingMark() {
      if (const auto children = owner.lock())
        children->polling = false;
    }
  };

  void Ended(Child child, int status) {
    if (status == 0) {
      Log::Info("Opened " + Printable(child.url));
      return;
    }
    if (status < 0) {
      Log::Info(fmt::format("Handed {} to {}; whether it opened is not known", Printable(child.url),
                            Program));
      return;
    }
    const std::optional<std::string> webPage =
        child.fallback == Fallback::StoreWebPage ? StoreWebPage(child.url) : std::nullopt;
    if (!webPage) {
      Log::Error(
          fmt::format("Could not open {}: {} {}", Printable(child.url), Program, Outcome(status)));
      return;
    }
    Log::Info(fmt::format("Nothing opened {} ({} {}); opening the store's web page instead",
                          Printable(child.url), Program, Outcome(status)));
    Start(*webPage, Fallback::None);
  }

  void KeepPolling() {
    if (polling || running.empty() || TaskScheduler::TryCurrent() == nullptr)
      return;
    polling = true;
    FireAndForget(PollAsync(weak_from_this()));
  }

  static Task<void> PollAsync(std::weak_ptr<Children> owner) {
    const PollingMark mark{owner};
    while (true) {
      co_await Delay(PollMilliseconds);
      const std::shared_ptr<Children> children = owner.lock();
      if (!children)
        co_return;
      children->Poll();
      if (children->running.empty())
        co_return;
    }
  }

  Starter starter;
  Watcher watcher;
  std::vector<Child> running;
  bool polling = false;
};

DesktopUrlOpener::DesktopUrlOpener() : DesktopUrlOpener(SpawnProcess, ExitStatus) {}

DesktopUrlOpener::DesktopUrlOpener(Spawner spawner)
    : DesktopUrlOpener(
          [spawner = std::move(spawner)](const std::vector<std::string>& arguments) {
            return spawner(arguments) ? std::optional<int>(0) : std::nullopt;
          },
          [](int) { return std::optional<int>(0); }) {}

DesktopUrlOpener::DesktopUrlOpener(Starter starter, Watcher watcher)
    : children(std::make_shared<Children>(std::move(starter), std::move(watcher))) {}

DesktopUrlOpener::~DesktopUrlOpener() {
  Poll();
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

std::optional<std::string> DesktopUrlOpener::StoreWebPage(std::string_view url) {
  if (!HasScheme(url, StoreLinkPrefix))
    return std::nullopt;
  const std::string_view id = url.substr(StoreLinkPrefix.size());
  if (id.empty() || id.size() > MaxPackageNameLength ||
      !std::all_of(id.begin(), id.end(), IsPackageNameCharacter))
    return std::nullopt;
  return StoreWebPagePrefix + std::string(id);
}

void DesktopUrlOpener::OpenURL(std::string_view url) {
  if (!IsAllowed(url)) {
    Log::Error("Refusing to open a link that is not a market: or mailto: link: " + Printable(url));
    return;
  }
  children->Poll();
  children->Start(std::string(url), Fallback::StoreWebPage);
}

void DesktopUrlOpener::Poll() {
  children->Poll();
}

}  // namespace Quorlane::Engine::Desktop
