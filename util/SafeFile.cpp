#include "util/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fmt/format.h>

namespace Quorlane::Libraries {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kUniquePart = 6;  // mkostemps' XXXXXX

struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0)
      ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // Closes now, so that a failed close can be reported.
  int Close() { return ::close(std::exchange(fd, -1)); }
  int fd;
};

std::string Size(std::size_t bytes) {
  constexpr std::size_t MiB = std::size_t{1} << 20;
  return bytes % MiB == 0 ? fmt::format("{} MiB", bytes / MiB) : fmt::format("{} bytes", bytes);
}

[[noreturn]] void Fail(const fs::path& file, std::string_view why, int error) {
  throw FileError(fmt::format("{} {}", file.string(), why), error);
}

[[noreturn]] void FailErrno(const fs::path& file, std::string_view doing) {
  const int error = errno;
  throw FileError(fmt::format("cannot {} {}: {}", doing, file.string(), std::strerror(error)),
                  error);
}

// Checked to be a regular file before a byte passes: a FIFO or a device is refused, and a
// link too where `flags` holds O_NOFOLLOW.
struct stat OpenRegular(const fs::path& file, int flags, Descriptor& out) {
  out.fd = ::open(file.c_str(), flags, 0600);
  if (out.fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW) != 0)
    Fail(file, "is a link, which is not followed", ELOOP);
  if (out.fd < 0)
    FailErrno(file, "open");
  struct stat info {};
  if (::fstat(out.fd, &info) != 0)
    FailErrno(file, "examine");
  if (!S_ISREG(info.st_mode))
    Fail(file, "is not a regular file", 0);
  return info;
}

// Opened without blocking (a FIFO with no writer would wait for ever); the size it has now.
std::size_t OpenForReading(const fs::path& file, Links links, Descriptor& out) {
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (links == Links::Refused)
    flags |= O_NOFOLLOW;
  return static_cast<std::size_t>(OpenRegular(file, flags, out).st_size);
}

enum class Whole { Required, Prefix };

// Up to the bound, not to the size seen: the file may grow meanwhile. One byte past the
// bound tells a file that grew past it from one that ends there.
template <typename Buffer>
Buffer ReadInto(const fs::path& file, std::size_t bound, Links links, std::size_t spare,
                Whole whole) {
  Descriptor in(-1);
  const std::size_t size = OpenForReading(file, links, in);
  if (whole == Whole::Required && size > bound)
    Fail(file, fmt::format("is larger than {}", Size(bound)), EFBIG);
  Buffer buffer;
  buffer.reserve(std::min(size, bound) + 1 + spare);
  buffer.resize(std::min(size, bound) + 1);
  std::size_t total = 0;
  while (total <= bound) {
    if (total == buffer.size())
      buffer.resize(std::min(buffer.size() * 2, bound + 1));
    const ssize_t got = ::read(in.fd, buffer.data() + total, buffer.size() - total);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      FailErrno(file, "read");
    if (got == 0)
      break;
    total += static_cast<std::size_t>(got);
  }
  if (total > bound && whole == Whole::Required)
    Fail(file, fmt::format("is larger than {}", Size(bound)), EFBIG);
  buffer.resize(std::min(total, bound));
  if (buffer.capacity() < buffer.size() + spare)
    buffer.reserve(buffer.size() + spare);
  return buffer;
}

// True when the step is to fail, with errno set as the fault chose.
bool Injected(const SafeFile::WriteFault& fault, std::string_view step) {
  if (!fault)
    return false;
  const int error = fault(step);
  if (error == 0)
    return false;
  errno = error;
  return true;
}

void WriteAll(int fd, std::string_view bytes, const SafeFile::WriteFault& fault) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put =
        Injected(fault, "write") ? -1 : ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR)
      continue;
    if (put < 0)
      return;
    written += static_cast<std::size_t>(put);
  }
  errno = 0;
}

void FlushFolder(const fs::path& folder) {
  const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.fd >= 0)
    ::fsync(directory.fd);  // the rename is done; this only hardens it
}

}  // namespace

std::string SafeFile::Read(const fs::path& file, std::size_t bound, Links links,
                           std::size_t spare) {
  return ReadInto<std::string>(file, bound, links, spare, Whole::Required);
}

void FileBytes::reserve(std::size_t bytes) {
  if (bytes <= capacity())
    return;
  // Left unfilled, as make_unique_for_overwrite would (which the web build's library lacks).
  std::unique_ptr<char[]> fresh(new char[bytes]);
  if (count > 0)
    std::memcpy(fresh.get(), data(), count);
  block = std::move(fresh);
  first = 0;
  room = bytes;
}

FileBytes SafeFile::ReadUnfilled(const fs::path& file, std::size_t bound, Links links,
                                 std::size_t spare) {
  return ReadInto<FileBytes>(file, bound, links, spare, Whole::Required);
}

std::vector<std::uint8_t> SafeFile::ReadBytes(const fs::path& file, std::size_t bound,
                                              Links links) {
  return ReadInto<std::vector<std::uint8_t>>(file, bound, links, 0, Whole::Required);
}

std::string SafeFile::ReadPrefix(const fs::path& file, std::size_t bound, Links links) {
  return ReadInto<std::string>(file, bound, links, 0, Whole::Prefix);
}

void SafeFile::CreateFolderOwnerOnly(const fs::path& folder) {
  fs::path partial;
  for (const auto& part : folder) {
    partial /= part;
    // The root always exists; some file systems (a web page's) refuse to make it with
    // EINVAL instead of answering EEXIST.
    if (partial == partial.root_path())
      continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      FailErrno(partial, "create");
  }
}

void SafeFile::WriteAtomically(const fs::path& file, std::string_view bytes,
                               const WriteFault& fault) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  CreateFolderOwnerOnly(folder);
  std::string temporary =
      file.string() + "." + std::string(kUniquePart, 'X') + std::string(kTemporarySuffix);
  // mkostemps opens with O_CREAT | O_EXCL and mode 0600: a link or any file already at
  // the name is never opened, and two writers never share a temporary file.
  Descriptor out(
      Injected(fault, "open")
          ? -1
          : ::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
  const auto fail = [&](std::string_view step) {
    const int error = errno;
    if (out.fd >= 0 || step != "open")
      ::unlink(temporary.c_str());
    throw FileError(
        fmt::format("cannot write {} ({}): {}", file.string(), step, std::strerror(error)), error);
  };
  if (out.fd < 0)
    fail("open");
  WriteAll(out.fd, bytes, fault);
  if (errno != 0)
    fail("write");
  if (Injected(fault, "flush") || ::fsync(out.fd) != 0)
    fail("flush");
  if (out.Close() != 0)
    fail("close");
  if (Injected(fault, "rename") || ::rename(temporary.c_str(), file.c_str()) != 0)
    fail("rename");
  FlushFolder(folder);
}

void SafeFile::Append(const fs::path& file, std::string_view bytes) {
  if (!file.parent_path().empty())
    CreateFolderOwnerOnly(file.parent_path());
  // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
  Descriptor out(-1);
  const struct stat info = OpenRegular(
      file, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, out);
  if ((info.st_mode & 077) != 0)
    ::fchmod(out.fd, info.st_mode & 0700);
  WriteAll(out.fd, bytes, {});
  if (errno != 0)
    FailErrno(file, "append to");
  if (out.Close() != 0)
    FailErrno(file, "append to");
}

bool SafeFile::IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + 1 + kUniquePart + kTemporarySuffix.size() ||
      !entry.starts_with(name) || entry[name.size()] != '.' || !entry.ends_with(kTemporarySuffix))
    return false;
  const std::string_view unique = entry.substr(name.size() + 1, kUniquePart);
  return std::all_of(unique.begin(), unique.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

int SafeFile::RemoveLeftoverTemporaries(const fs::path& folder,
                                        std::initializer_list<std::string_view> names) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing)
    return 0;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view entryName = entry->d_name;
    for (const std::string_view name : names) {
      const bool older = entryName.size() == name.size() + kTemporarySuffix.size() &&
                         entryName.starts_with(name) && entryName.ends_with(kTemporarySuffix);
      if (older || IsTemporaryOf(entryName, name))
        leftovers.emplace_back(entryName);
    }
  }
  int removed = 0;
  for (const std::string& leftover : leftovers) {
    // unlink removes a link itself and refuses a folder: nothing outside is touched.
    if (::unlink((folder / leftover).c_str()) == 0)
      ++removed;
  }
  return removed;
}

}  // namespace Quorlane::Libraries
