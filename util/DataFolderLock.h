#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace Quorlane::Libraries {

// Another game holds the data folder; the message says which folder and what to do.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The advisory lock that keeps one game per data folder: flock on "glimmerhop.lock" in
// the folder, held while this object lives. Two games on one folder would race each
// other's saves, and one player's progress would be lost without a word.
//
// The lock belongs to the process: a second lock of the same folder in the same process
// (a platform torn down and made again, as the tests' kill-and-restart does) shares it,
// and the folder is free again once the last of them is gone.
class DataFolderLock {
 public:
  static constexpr const char* FileName = "glimmerhop.lock";

  // Creates the folder owner-only when missing. Throws DataFolderInUse when another
  // process holds it, FileError when the lock file cannot be made.
  explicit DataFolderLock(const std::filesystem::path& folder);
  // Holds nothing: for a folder that cannot be locked because nothing can be written in it,
  // where no save of any game can succeed either.
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(DataFolderLock&&) noexcept;
  DataFolderLock& operator=(DataFolderLock&&) noexcept;

  // Whether this is the process's first hold of the folder: the moment to clear what an
  // earlier, killed game left behind, since no writer of another process can be at work.
  bool First() const { return first; }
  bool Holds() const { return held != nullptr; }

  // The process's hold of one folder, shared by its locks.
  struct Held;

 private:
  std::shared_ptr<Held> held;
  bool first = false;
};

}  // namespace Quorlane::Libraries
