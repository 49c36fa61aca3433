#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/SafeFile.h"

namespace Quorlane::Libraries {

// A resource that is missing, refused or unreadable; the message names the file and why.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's shipped resources, read from the assets folder. A resource path uses "/" or
// "\" between folders and leaves out the file's extension ("Data\levels" is
// Data/levels.json). Paths that could leave the assets folder are refused and logged.
//
// Every read is bounded by its kind, with wide headroom over what ships (a catalogue of
// 250 KiB, a word list of 700 KiB, pictures under 300 KiB, a music track of 1.4 MiB): a
// file over its bound, or one that is not a regular file (a FIFO, a device, a folder), is
// refused before a byte is read, so no resource can hang the game or cost gigabytes.
// Links are followed, since a package may link its assets in.
class Resources {
 public:
  static constexpr std::size_t MiB = std::size_t{1} << 20;
  static constexpr std::size_t MaxCatalogueBytes = 32 * MiB;
  // Word lists and the small tables (picture sizes, the sprite list).
  static constexpr std::size_t MaxTextBytes = 16 * MiB;
  static constexpr std::size_t MaxPictureBytes = 32 * MiB;
  static constexpr std::size_t MaxSoundBytes = 64 * MiB;
  // The bound for the resource at `resourcePath`, found as `file`.
  static std::size_t BoundOf(std::string_view resourcePath, const std::filesystem::path& file);

  // The folder until another is set: "assets" in the working folder.
  static constexpr const char* DefaultAssetsFolder = "assets";
  // Above util, the engine's ScopedPlatform sets it with the rest of the platform.
  static void SetAssetsFolder(std::filesystem::path folder);
  static const std::filesystem::path& AssetsFolder();

  // The file a resource path names, or none when no such file exists or the path is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

  // The text without a leading UTF-8 byte-order mark, which some editors write.
  // Throws ResourceError when the resource is missing, refused or unreadable. `spare` bytes
  // of capacity are kept past the text, for parsers that read beyond the end (simdjson's
  // padding), so that they need no copy of their own.
  static std::string LoadText(std::string_view resourcePath, std::size_t spare = 0);
  // As LoadText, into bytes not zeroed before the read fills them.
  static FileBytes LoadUnfilled(std::string_view resourcePath, std::size_t spare = 0);
  // None when the resource is missing or refused; throws ResourceError when unreadable.
  static std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view resourcePath);

  // Whether the path stays inside the assets folder: relative, no "..", no empty name.
  static bool IsSafeResourcePath(std::string_view resourcePath);

  // Reads a whole file of at most `bound` bytes; throws ResourceError naming it and why.
  static std::string ReadFile(const std::filesystem::path& file, std::size_t bound,
                              std::size_t spare = 0);
};

// Reads resources from `folder` for the lifetime of this object, for code below the engine
// (tests, the catalogue validator); the folder before it comes back after.
class ScopedAssetsFolder {
 public:
  explicit ScopedAssetsFolder(std::filesystem::path folder) : previous(Resources::AssetsFolder()) {
    Resources::SetAssetsFolder(std::move(folder));
  }
  ~ScopedAssetsFolder() { Resources::SetAssetsFolder(std::move(previous)); }
  ScopedAssetsFolder(const ScopedAssetsFolder&) = delete;
  ScopedAssetsFolder& operator=(const ScopedAssetsFolder&) = delete;

 private:
  std::filesystem::path previous;
};

}  // namespace Quorlane::Libraries
