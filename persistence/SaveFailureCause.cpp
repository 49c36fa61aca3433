#include "persistence/SaveFailureCause.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include <fmt/format.h>

namespace Quorlane::Libraries::Utility {
namespace {

namespace fs = std::filesystem;

// Room left for the temporary file's suffix beside the save file's name.
constexpr std::size_t TemporarySuffixRoom = 32;

bool TooLong(const fs::path& target) {
  if (target.native().size() + TemporarySuffixRoom >= PATH_MAX)
    return true;
  for (const fs::path& part : target) {
    if (part.native().size() + TemporarySuffixRoom > NAME_MAX)
      return true;
  }
  return false;
}

bool IsFolder(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder itself when it exists, else the nearest part of its path that does; none when
// nothing can be looked at.
std::optional<fs::path> NearestExisting(fs::path path, struct stat& info) {
  while (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT && errno != ENOTDIR)
      return std::nullopt;
    if (path == path.parent_path() || path.parent_path().empty())
      return std::nullopt;
    path = path.parent_path();
  }
  return path;
}

std::optional<std::string> NotWritable(const fs::path& folder, const fs::path& existing) {
  if (::access(existing.c_str(), W_OK | X_OK) == 0)
    return std::nullopt;
  if (errno == EROFS)
    return fmt::format("the data folder {} is on a read-only disk", folder.string());
  if (errno == EACCES || errno == EPERM)
    return fmt::format("the folder {} may not be written to", existing.string());
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindLastingSaveFailure(const fs::path& folder,
                                                  std::string_view fileName) {
  const fs::path target = folder / fs::path(std::string(fileName));
  if (TooLong(target))
    return fmt::format("the path of the data folder is too long ({} characters)",
                       folder.native().size());
  struct stat info {};
  const std::optional<fs::path> existing = NearestExisting(folder, info);
  if (!existing)
    return std::nullopt;
  if (!S_ISDIR(info.st_mode)) {
    if (*existing == folder)
      return fmt::format("the data folder {} is not a folder", folder.string());
    return fmt::format("{}, above the data folder, is not a folder", existing->string());
  }
  if (auto refused = NotWritable(folder, *existing))
    return refused;
  // Temporary files have names of their own now, so a folder left at the old fixed name
  // blocks nothing and is no cause.
  if (IsFolder(target))
    return fmt::format("{} is a folder, not a file", target.string());
  return std::nullopt;
}

}  // namespace Quorlane::Libraries::Utility
