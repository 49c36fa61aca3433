#include "util/DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "util/SafeFile.h"

namespace Quorlane::Libraries {

namespace fs = std::filesystem;

struct DataFolderLock::Held {
  explicit Held(int fd) : fd(fd) {}
  ~Held() { ::close(fd); }  // closing the last descriptor releases the flock
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  int fd;
};

namespace {

using Key = std::pair<dev_t, ino_t>;

// The folders this process holds, by the lock file's identity, not its path: two spellings
// of one folder are one folder.
std::map<Key, std::weak_ptr<DataFolderLock::Held>>& HeldFolders() {
  static std::map<Key, std::weak_ptr<DataFolderLock::Held>> held;
  return held;
}

std::mutex& HeldFoldersLock() {
  static std::mutex lock;
  return lock;
}

// The holder's process id as it wrote it, for the message; empty when unreadable or when
// that process is gone (the lock is then held by something that wrote no id).
std::string Holder(const fs::path& lockFile) {
  try {
    std::string text = SafeFile::Read(lockFile, 64, Links::Refused);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
      text.pop_back();
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
      return {};
    const auto pid = static_cast<pid_t>(std::stol(text));
    const bool alive = pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
    return alive ? text : std::string();
  } catch (const FileError&) {
    return {};
  }
}

[[noreturn]] void InUse(const fs::path& folder, const fs::path& lockFile) {
  const std::string pid = Holder(lockFile);
  throw DataFolderInUse(fmt::format(
      "another Glimmerhop{} is already playing on the data folder {}; close it first, or "
      "start this one with --data-dir on a folder of its own",
      pid.empty() ? "" : " (process " + pid + ")", folder.string()));
}

// Only for the message a second game gives; a failure here changes nothing else.
void WritePid(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0)
    return;
  const ssize_t put = ::pwrite(fd, pid.data(), pid.size(), 0);
  static_cast<void>(put);
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) {
  SafeFile::CreateFolderOwnerOnly(folder);
  const fs::path lockFile = folder / FileName;
  const int fd = ::open(lockFile.c_str(),
                        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    const int error = errno;
    throw FileError(
        fmt::format("cannot open the lock file {}: {}", lockFile.string(), std::strerror(error)),
        error);
  }
  auto candidate = std::make_shared<Held>(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    throw FileError(fmt::format("the lock file {} is not a regular file", lockFile.string()), 0);

  const std::lock_guard guard(HeldFoldersLock());
  auto& entry = HeldFolders()[Key{info.st_dev, info.st_ino}];
  if (auto shared = entry.lock()) {
    held = std::move(shared);
    return;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR)
      continue;
    if (errno == EWOULDBLOCK)
      InUse(folder, lockFile);
    const int error = errno;
    throw FileError(fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(error)),
                    error);
  }
  WritePid(fd);
  held = std::move(candidate);
  entry = held;
  first = true;
}

DataFolderLock::~DataFolderLock() = default;
DataFolderLock::DataFolderLock(DataFolderLock&&) noexcept = default;
DataFolderLock& DataFolderLock::operator=(DataFolderLock&&) noexcept = default;

}  // namespace Quorlane::Libraries
