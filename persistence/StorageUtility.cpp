#include "persistence/StorageUtility.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fmt/format.h>
#include <simdjson.h>

namespace Quorlane::Libraries::Utility {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char kHeaderRecord = 0x00;
constexpr unsigned char kStringRecord = 0x06;
constexpr unsigned char kMessageEnd = 0x0B;
constexpr std::int32_t kRootId = 1;

std::optional<fs::path>& ChosenFolder() {
  static std::optional<fs::path> folder;
  return folder;
}

fs::path DefaultFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (dataHome != nullptr && dataHome[0] == '/')
    return fs::path(dataHome) / "glimmerhop";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home == nullptr)
    throw SaveFileError("no home folder to keep the save file in");
  return fs::path(home) / ".local/share/glimmerhop";
}

std::string Reason() {
  return std::strerror(errno);
}

void CreateOwnerOnly(const fs::path& folder) {
  fs::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      throw SaveFileError(fmt::format("cannot create {}: {}", partial.string(), Reason()));
    }
  }
}

void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(char((bits >> shift) & 0xFF));
}

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes(bytes) {}

  unsigned char Byte(std::string_view what) {
    if (pos >= bytes.size())
      Damaged(fmt::format("ends before the {}", what));
    return static_cast<unsigned char>(bytes[pos++]);
  }
  std::int32_t Int32(std::string_view what) {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
      value |= std::uint32_t(Byte(what)) << shift;
    return static_cast<std::int32_t>(value);
  }
  // MS-NRBF's 7-bit length: at most five bytes, within 31 bits.
  std::size_t Length() {
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const unsigned char b = Byte("string length");
      value |= std::uint64_t(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        if (value > 0x7FFFFFFF)
          Damaged("string length over 31 bits");
        return static_cast<std::size_t>(value);
      }
    }
    Damaged("string length prefix longer than five bytes");
  }
  std::string_view Take(std::size_t count) {
    if (count > bytes.size() - pos)
      Damaged("string longer than the rest of the file");
    const std::string_view taken = bytes.substr(pos, count);
    pos += count;
    return taken;
  }

  [[noreturn]] static void Damaged(const std::string& why) {
    throw SaveFileError("save file damaged: " + why);
  }

 private:
  std::string_view bytes;
  std::size_t pos = 0;
};

StorageUtility::WriteFault& InjectedFault() {
  static StorageUtility::WriteFault fault;
  return fault;
}

// True when the step is to fail, with errno set as the fault chose.
bool Injected(std::string_view step) {
  if (!InjectedFault())
    return false;
  const int error = InjectedFault()(step);
  if (error == 0)
    return false;
  errno = error;
  return true;
}

struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0)
      ::close(fd);
  }
};

}  // namespace

std::mutex StorageUtility::lockObject;

void StorageUtility::SetWriteFaultForTesting(WriteFault fault) {
  InjectedFault() = std::move(fault);
}

void StorageUtility::SetPersistentDataFolder(fs::path folder) {
  ChosenFolder() = std::move(folder);
}

fs::path StorageUtility::PersistentDataFolder() {
  if (!ChosenFolder())
    ChosenFolder() = DefaultFolder();
  return *ChosenFolder();
}

fs::path StorageUtility::PathOf(std::string_view fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument(fmt::format("not a plain file name: {}", fileName));
  }
  return PersistentDataFolder() / fs::path(std::string(fileName));
}

bool StorageUtility::FileExistis(std::string_view fileName) {
  std::error_code ec;
  return fs::exists(PathOf(fileName), ec);
}

void StorageUtility::Reset(std::string_view fileName) {
  std::error_code ec;
  fs::remove(PathOf(fileName), ec);
}

std::string StorageUtility::EncodeObjectStream(std::string_view json) {
  std::string out;
  out.reserve(json.size() + 28);
  out.push_back(char(kHeaderRecord));
  AppendInt32(out, kRootId);
  AppendInt32(out, -1);  // header id
  AppendInt32(out, 1);   // major version
  AppendInt32(out, 0);   // minor version
  out.push_back(char(kStringRecord));
  AppendInt32(out, kRootId);
  std::size_t length = json.size();
  do {
    const auto group = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    out.push_back(char(length != 0 ? (group | 0x80) : group));
  } while (length != 0);
  out.append(json);
  out.push_back(char(kMessageEnd));
  return out;
}

std::string StorageUtility::DecodeObjectStream(std::string_view bytes) {
  if (bytes.size() > MaxFileSize)
    Cursor::Damaged("larger than 16 MiB");
  Cursor cursor(bytes);
  if (cursor.Byte("header") != kHeaderRecord)
    Cursor::Damaged("no serialization header");
  const std::int32_t rootId = cursor.Int32("header");
  cursor.Int32("header");  // header id: informational only
  const std::int32_t major = cursor.Int32("header");
  const std::int32_t minor = cursor.Int32("header");
  if (major != 1 || minor != 0)
    Cursor::Damaged(fmt::format("version {}.{}", major, minor));
  if (cursor.Byte("root record") != kStringRecord)
    Cursor::Damaged("root is not a string record");
  if (cursor.Int32("root record") != rootId)
    Cursor::Damaged("root is not the string record");
  const std::string_view text = cursor.Take(cursor.Length());
  if (!simdjson::validate_utf8(text.data(), text.size()))
    Cursor::Damaged("text is not UTF-8");
  if (cursor.Byte("message end") != kMessageEnd)
    Cursor::Damaged("no message end after the root");
  return std::string(text);
}

std::string StorageUtility::ReadFileBytes(std::string_view fileName) {
  const fs::path path = PathOf(fileName);
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0)
    throw SaveFileError(fmt::format("cannot open {}: {}", path.string(), Reason()));
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    throw SaveFileError(fmt::format("{} is not a regular file", path.string()));
  }
  if (static_cast<std::uint64_t>(info.st_size) > MaxFileSize) {
    throw SaveFileError(fmt::format("{} is larger than 16 MiB", path.string()));
  }
  // Read up to the limit, not to the size seen: the file may change meanwhile.
  std::string bytes(std::min(static_cast<std::size_t>(info.st_size), MaxFileSize) + 1, '\0');
  std::size_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (bytes.size() > MaxFileSize)
        break;
      bytes.resize(std::min(bytes.size() * 2, MaxFileSize + 1));
    }
    const ssize_t got = ::read(file.fd, bytes.data() + total, bytes.size() - total);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      throw SaveFileError(fmt::format("cannot read {}: {}", path.string(), Reason()));
    if (got == 0)
      break;
    total += static_cast<std::size_t>(got);
  }
  if (total > MaxFileSize)
    throw SaveFileError(fmt::format("{} is larger than 16 MiB", path.string()));
  bytes.resize(total);
  return bytes;
}

void StorageUtility::WriteFileAtomically(std::string_view fileName, std::string_view bytes) {
  const fs::path target = PathOf(fileName);
  const fs::path folder = target.parent_path();
  CreateOwnerOnly(folder);
  const fs::path temporary = folder / (target.filename().string() + ".tmp");

  const auto fail = [&](std::string_view step) {
    const std::string reason = Reason();
    ::unlink(temporary.c_str());
    throw SaveFileError(fmt::format("cannot save {} ({}): {}", target.string(), step, reason));
  };

  {
    FileDescriptor file{
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600)};
    if (file.fd < 0 || Injected("open"))
      fail("open");
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t put =
          Injected("write") ? -1 : ::write(file.fd, bytes.data() + written, bytes.size() - written);
      if (put < 0 && errno == EINTR)
        continue;
      if (put < 0)
        fail("write");
      written += static_cast<std::size_t>(put);
    }
    if (Injected("flush") || ::fsync(file.fd) != 0)
      fail("flush");
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
      fail("close");
  }
  if (Injected("rename") || ::rename(temporary.c_str(), target.c_str()) != 0)
    fail("rename");

  FileDescriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0)
    ::fsync(directory.fd);  // the rename is done; this only hardens it
}

}  // namespace Quorlane::Libraries::Utility
