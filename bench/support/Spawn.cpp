/*
 * Starts child processes with posix_spawn and finds programs on PATH. Both spawn functions build
 * their argument array with ArgvOf, redirect the child's streams through file actions and return
 * its id without waiting, so the caller has to reap it.
 */
#include "bench/support/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace Glimmerhop::Bench {

std::optional<pid_t> SpawnQuietly(const std::vector<std::string>& args, ErrorStream errors) {
  std::vector<char*> argv = ArgvOf(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (errors == ErrorStream::Silenced)
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // argv[0] is used as a path, with no search of PATH. Failure comes back as the return value, not
  // through errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return std::nullopt;
  return pid;
}

std::optional<pid_t> SpawnReading(const std::vector<std::string>& args, int& output) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    return std::nullopt;
  std::vector<char*> argv = ArgvOf(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Close-on-exec drops both pipe ends in the child, but the duplicate made here as descriptor 1
  // stays open.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // The parent's writing end is closed by now; were it open, a reader would never see the end of
  // the output.
  if (spawned != 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  output = fds[0];
  return pid;
}

std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

std::optional<std::filesystem::path> OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    // Empty entries are skipped: "/usr/bin::/bin" tries two folders, in that order.
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

}  // namespace Glimmerhop::Bench
