#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>

#include <fmt/format.h>

#include "engine/platform/ApplicationInfo.h"
#include "util/Log.h"
#include "util/SafeFile.h"

namespace Quorlane::Engine {
namespace {

namespace fs = std::filesystem;
using Quorlane::Libraries::Log;

constexpr std::size_t IdentifierLength = 32;

bool IsIdentifier(std::string_view text) {
  return text.size() == IdentifierLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string NewIdentifier() {
  std::random_device source;
  std::string id;
  for (int i = 0; i < 4; ++i)
    id += fmt::format("{:08x}", static_cast<std::uint32_t>(source()));
  return id;
}

// None when there is no file; a file that cannot be read (a FIFO, a link, one of
// megabytes) counts as a damaged identifier and is replaced.
std::optional<std::string> ReadIdentifier(const fs::path& file) {
  std::string content;
  try {
    content = Libraries::SafeFile::Read(file, Libraries::SafeFile::MaxSideFileBytes,
                                        Libraries::Links::Refused);
  } catch (const Libraries::FileError& e) {
    if (e.Error() == ENOENT || e.Error() == ENOTDIR)
      return std::nullopt;
    return std::string();
  }
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
    content.pop_back();
  return content;
}

// Written to a temporary file of its own and renamed over, so a crash never leaves half
// an identifier and a link at the name is replaced, not written through.
// An empty text on success, else why it failed.
std::string WriteIdentifier(const fs::path& file, const std::string& id) {
  try {
    Libraries::SafeFile::WriteAtomically(file, id + "\n");
    return {};
  } catch (const Libraries::FileError& e) {
    return e.what();
  }
}

}  // namespace

std::string LoadOrCreateDeviceIdentifier(const fs::path& dataFolder) {
  const fs::path file = dataFolder / DeviceIdentifierFileName;
  const auto existing = ReadIdentifier(file);
  if (existing && IsIdentifier(*existing))
    return *existing;
  if (existing)
    Log::Error(fmt::format("The device identifier in {} is damaged; a new one replaces it",
                           file.string()));
  std::string id = NewIdentifier();
  if (const std::string failure = WriteIdentifier(file, id); !failure.empty())
    Log::Error(
        fmt::format("Could not keep the device identifier ({}); check that the data "
                    "folder is writable",
                    failure));
  return id;
}

}  // namespace Quorlane::Engine
