#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quorlane::Engine::Desktop {

// Small text files of the data folder, shared by the desktop services. None of them is
// read or written through a link, and a read never blocks or takes more than
// Libraries::SafeFile::MaxSideFileBytes (see util/SafeFile.h).
class DataFiles {
 public:
  // The whole file, or none when it does not exist. A file that cannot be read (too
  // large, not a regular file, a link) is none too, after one log line.
  static std::optional<std::string> Read(const std::filesystem::path& file);
  // Written to a temporary file of its own and renamed over, so a crash never leaves half
  // a file. Returns false, after one log line, when the file cannot be written.
  static bool WriteAtomically(const std::filesystem::path& file, std::string_view text);
  // Appends one line and a line feed, creating the file (and its folder) owner-only when
  // needed.
  static bool AppendLine(const std::filesystem::path& file, std::string_view line);
};

}  // namespace Quorlane::Engine::Desktop
