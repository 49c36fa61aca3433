#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Libraries {

// A file that cannot be read or written; the message names the file and why.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& message, int error) : std::runtime_error(message), error(error) {}
  // The errno behind the failure, 0 when the file was refused for what it is.
  int Error() const { return error; }

 private:
  int error;
};

// Whether the last part of a path may be a symbolic link. Files the game writes or keeps
// in its data folder never are; shipped assets may be (a package may link them in).
enum class Links { Refused, Followed };

// A file's bytes in one block that the read fills without zeroing it first, as a string's
// resize would (the fill showed in the catalogue's load), with spare bytes past the end left
// unset for parsers that read beyond it (simdjson's padding).
class FileBytes {
 public:
  const char* data() const { return block.get() + first; }
  char* data() { return block.get() + first; }
  std::size_t size() const { return count; }
  // Bytes from data() on, spare ones included.
  std::size_t capacity() const { return room - first; }
  std::string_view View() const { return {data(), count}; }
  // Room for `bytes` from data() on, the bytes held kept; new ones are left unset.
  void reserve(std::size_t bytes);
  void resize(std::size_t bytes) {
    reserve(bytes);
    count = bytes;
  }
  // Leaves the first `bytes` out, without moving the rest.
  void DropPrefix(std::size_t bytes) {
    first += bytes;
    count -= bytes;
  }

 private:
  std::unique_ptr<char[]> block;
  std::size_t first = 0;
  std::size_t count = 0;
  std::size_t room = 0;
};

// Reading and writing files that anyone may have put in place: a FIFO, a device, a
// folder, a link or a sparse file of gigabytes where a small regular file was expected.
//
// A read never blocks (opened O_NONBLOCK, refused unless fstat says regular), never costs
// more than its bound (the size is checked before a byte is read, and the read stops at
// the bound if the file grows meanwhile) and lands in one buffer. A write never follows a
// link and never touches a file another writer may be filling: it goes to a temporary file
// of its own, created exclusively (O_CREAT | O_EXCL, mode 0600) under a unique name, which
// is flushed and renamed over the file; the rename replaces a link instead of writing
// through it.
class SafeFile {
 public:
  // The bound of the small side files of the data folder (identifiers, reminders, settings).
  static constexpr std::size_t MaxSideFileBytes = std::size_t{1} << 20;

  // The whole file, with `spare` bytes of capacity past its end for parsers that read
  // beyond it. Throws FileError when it is missing, not a regular file, a refused link, or
  // larger than `bound`.
  static std::string Read(const std::filesystem::path& file, std::size_t bound, Links links,
                          std::size_t spare = 0);
  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file, std::size_t bound,
                                             Links links);
  // As Read, into bytes not zeroed before the read fills them.
  static FileBytes ReadUnfilled(const std::filesystem::path& file, std::size_t bound, Links links,
                                std::size_t spare = 0);
  // At most the first `bound` bytes, however long the file: a copy of a file too long to
  // read whole. Throws FileError as Read does, except for the size.
  static std::string ReadPrefix(const std::filesystem::path& file, std::size_t bound, Links links);

  // Asked before each step of a write ("open", "write", "flush", "rename"); a non-zero
  // answer fails that step with that errno. For failures a test cannot provoke.
  using WriteFault = std::function<int(std::string_view step)>;
  // Temporary "<file>.XXXXXX.tmp" beside the file, flushed, renamed over it, folder
  // flushed. Creates missing folders owner-only. Throws FileError naming the step; no
  // temporary file is left behind.
  static void WriteAtomically(const std::filesystem::path& file, std::string_view bytes,
                              const WriteFault& fault = {});
  // Appends to the file, created 0600 when missing (and its folders owner-only). Refuses a
  // link or anything but a regular file; a file readable by others is made owner-only.
  static void Append(const std::filesystem::path& file, std::string_view bytes);

  // Every missing folder of the path is created with mode 0700; existing ones are left.
  static void CreateFolderOwnerOnly(const std::filesystem::path& folder);

  // Removes the temporary files a killed writer left in `folder` for the files `names`
  // (and the fixed "<name>.tmp" of older versions). Only safe while no other writer uses
  // the folder: its holder of the DataFolderLock calls it. Returns how many were removed.
  static int RemoveLeftoverTemporaries(const std::filesystem::path& folder,
                                       std::initializer_list<std::string_view> names);
  // Whether `entry` is the name of a temporary file WriteAtomically makes for `name`.
  static bool IsTemporaryOf(std::string_view entry, std::string_view name);
};

}  // namespace Quorlane::Libraries
