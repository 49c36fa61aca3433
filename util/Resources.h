#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Libraries {

// A resource that is missing, refused or unreadable; the message names the file and why.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's shipped resources, read from the assets folder. A resource path uses "/" or
// "\" between folders and leaves out the file's extension ("Data\levels" is
// Data/levels.json). Paths that could leave the assets folder are refused and logged.
class Resources {
 public:
  static void SetAssetsFolder(std::filesystem::path folder);
  static const std::filesystem::path& AssetsFolder();

  // The file a resource path names, or none when no such file exists or the path is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

  // The text without a leading UTF-8 byte-order mark, which some editors write.
  // Throws ResourceError when the resource is missing, refused or unreadable. `spare` bytes
  // of capacity are kept past the text, for parsers that read beyond the end (simdjson's
  // padding), so that they need no copy of their own.
  static std::string LoadText(std::string_view resourcePath, std::size_t spare = 0);
  // None when the resource is missing or refused; throws ResourceError when unreadable.
  static std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view resourcePath);

  // Whether the path stays inside the assets folder: relative, no "..", no empty name.
  static bool IsSafeResourcePath(std::string_view resourcePath);

  // Reads a whole file; throws ResourceError naming it and the reason.
  static std::string ReadFile(const std::filesystem::path& file, std::size_t spare = 0);
};

}  // namespace Quorlane::Libraries
