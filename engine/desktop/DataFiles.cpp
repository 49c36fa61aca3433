/*
 * Turns SafeFile's FileError exceptions into return values, so that callers can carry on without a
 * file: a failed read gives an empty optional, a failed write or append gives false.
 */
#include "engine/desktop/DataFiles.h"

#include <cerrno>
#include <string>

#include "util/Log.h"
#include "util/SafeFile.h"

namespace Quorlane::Engine::Desktop {

namespace fs = std::filesystem;
using Libraries::FileError;
using Libraries::Links;
using Libraries::Log;
using Libraries::SafeFile;

// A folder missing on the way (or a file where it should be) is a missing file too.
std::optional<std::string> DataFiles::Read(const fs::path& file) {
  try {
    return SafeFile::Read(file, SafeFile::MaxSideFileBytes, Links::Refused);
  } catch (const FileError& e) {
    // Absence is an ordinary state, such as on a first run, so these two codes stay out of the
    // log; other errors are reported.
    if (e.Error() != ENOENT && e.Error() != ENOTDIR)
      Log::Error(std::string(e.what()) + "; it is ignored");
    return std::nullopt;
  }
}

bool DataFiles::WriteAtomically(const fs::path& file, std::string_view text) {
  try {
    SafeFile::WriteAtomically(file, text);
    return true;
  } catch (const FileError& e) {
    Log::Error(std::string(e.what()) + "; check the data folder's space and permissions");
    return false;
  }
}

bool DataFiles::AppendLine(const fs::path& file, std::string_view line) {
  try {
    // The line feed is joined on first so that text and ending go out in a single Append call.
    std::string withEnd(line);
    withEnd.push_back('\n');
    SafeFile::Append(file, withEnd);
    return true;
  } catch (const FileError& e) {
    Log::Error(std::string(e.what()) + "; check the data folder's space and permissions");
    return false;
  }
}

}  // namespace Quorlane::Engine::Desktop
