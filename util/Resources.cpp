/*
 * Finds asset files by a path without extension and reads them within a size bound chosen by kind.
 * A path is checked first, then looked up under the current assets folder, and the file found is
 * read through SafeFile with links followed. The text loaders throw ResourceError when nothing is
 * found, while TryLoadBytes returns none. A FileError from a read is rethrown as ResourceError, so
 * callers handle one type. The folder is shared state: changing it redirects later lookups.
 */
#include "util/Resources.h"

#include <algorithm>
#include <array>
#include <system_error>

#include <fmt/format.h>

#include "util/Log.h"
#include "util/SafeFile.h"
#include "util/Utf8.h"

namespace Quorlane::Libraries {
namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
  static fs::path folder = Resources::DefaultAssetsFolder;
  return folder;
}

std::string Normalise(std::string_view resourcePath) {
  std::string path(resourcePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Several files may share a stem; the first extension in this list wins, then name order.
constexpr std::array kExtensionPreference{".json", ".txt", ".png",  ".jpg",
                                          ".wav",  ".ogg", ".bytes"};

// A lower rank is preferred. An extension missing from the list gets 7, the list's length, and so
// comes after the listed ones.
std::size_t Rank(const fs::path& file) {
  const auto ext = file.extension().string();
  const auto it = std::find(kExtensionPreference.begin(), kExtensionPreference.end(), ext);
  return static_cast<std::size_t>(it - kExtensionPreference.begin());
}

}  // namespace

void Resources::SetAssetsFolder(fs::path folder) {
  Folder() = std::move(folder);
}

const fs::path& Resources::AssetsFolder() {
  return Folder();
}

bool Resources::IsSafeResourcePath(std::string_view resourcePath) {
  const std::string path = Normalise(resourcePath);
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos)
    return false;
  if (path.size() >= 2 && path[1] == ':')
    return false;  // a drive letter
  std::size_t start = 0;
  // The test is <= so that a trailing slash shows up as an empty last name: for "Data/" start
  // reaches 5, the size, and the path is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..")
      return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) {
    Log::Error(fmt::format("Refused resource path - {}", resourcePath));
    return std::nullopt;
  }
  const fs::path relative(Normalise(resourcePath));
  const fs::path folder = Folder() / relative.parent_path();
  const std::string stem = relative.filename().string();

  std::error_code ec;
  // An exact file name wins before stems are compared, so a path that already carries its
  // extension resolves too.
  if (fs::is_regular_file(folder / stem, ec))
    return folder / stem;

  std::optional<fs::path> best;
  // A folder that cannot be opened sets ec, which ends the loop at once and leaves the result
  // empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& candidate = it->path();
    if (candidate.stem().string() != stem || !it->is_regular_file(ec))
      continue;
    // Directory order is unspecified, so ties need a fixed rule. Files with the same stem can tie
    // only on unlisted extensions: levels.csv is chosen over levels.xml whichever is listed first.
    if (!best || Rank(candidate) < Rank(*best) ||
        (Rank(candidate) == Rank(*best) && candidate.filename() < best->filename())) {
      best = candidate;
    }
  }
  return best;
}

std::size_t Resources::BoundOf(std::string_view resourcePath, const fs::path& file) {
  // Compared after normalising, so "Data\levels" gets the catalogue bound as well.
  if (Normalise(resourcePath) == "Data/levels")
    return MaxCatalogueBytes;
  const std::string ext = file.extension().string();
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg")
    return MaxPictureBytes;
  if (ext == ".wav" || ext == ".ogg")
    return MaxSoundBytes;
  return MaxTextBytes;
}

std::string Resources::ReadFile(const fs::path& file, std::size_t bound, std::size_t spare) {
  try {
    return SafeFile::Read(file, bound, Links::Followed, spare);
  } catch (const FileError& e) {
    throw ResourceError(e.what());
  }
}

namespace {

// The file of a text resource, which must exist.
fs::path TextFile(std::string_view resourcePath) {
  // Checked ahead of Resolve so that a refused path throws its own message instead of "not found".
  // Throwing here also keeps the refusal from being logged a second time by Resolve.
  if (!Resources::IsSafeResourcePath(resourcePath)) {
    Log::Error(fmt::format("Refused resource path - {}", resourcePath));
    throw ResourceError(fmt::format("refused resource path {}", resourcePath));
  }
  auto file = Resources::Resolve(resourcePath);
  if (!file) {
    throw ResourceError(
        fmt::format("resource {} not found in {}", resourcePath, Folder().string()));
  }
  return std::move(*file);
}

}  // namespace

std::string Resources::LoadText(std::string_view resourcePath, std::size_t spare) {
  const fs::path file = TextFile(resourcePath);
  std::string text = ReadFile(file, BoundOf(resourcePath, file), spare);
  Utf8::DropByteOrderMark(text);
  return text;
}

FileBytes Resources::LoadUnfilled(std::string_view resourcePath, std::size_t spare) {
  const fs::path file = TextFile(resourcePath);
  try {
    FileBytes bytes =
        SafeFile::ReadUnfilled(file, BoundOf(resourcePath, file), Links::Followed, spare);
    if (bytes.View().starts_with("\xEF\xBB\xBF"))
      bytes.DropPrefix(3);
    return bytes;
  } catch (const FileError& e) {
    throw ResourceError(e.what());
  }
}

std::optional<std::vector<std::uint8_t>> Resources::TryLoadBytes(std::string_view resourcePath) {
  // Resolve logs a refused path itself, whereas a path that matches no file gives none without a
  // log line.
  const auto file = Resolve(resourcePath);
  if (!file)
    return std::nullopt;
  try {
    return SafeFile::ReadBytes(*file, BoundOf(resourcePath, *file), Links::Followed);
  } catch (const FileError& e) {
    throw ResourceError(e.what());
  }
}

}  // namespace Quorlane::Libraries
