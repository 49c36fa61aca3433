/*
 * Keeps one random identifier per data folder, so that later starts read back the same one.
 * Loading strips the line end and checks the form; a missing or malformed identifier is replaced
 * by a fresh one. When the file cannot be written, the caller still gets an identifier, but a
 * later start may get a different one.
 */
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/ApplicationInfo.h"
#include "util/Log.h"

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
  // Each 32-bit draw is padded to 8 digits, so four give the 32 characters IsIdentifier demands;
  // unpadded, a draw of 0x1f would add only two.
  for (int i = 0; i < 4; ++i)
    id += fmt::format("{:08x}", static_cast<std::uint32_t>(source()));
  return id;
}

std::optional<std::string> ReadIdentifier(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
    content.pop_back();
  return content;
}

// Written beside and renamed over, so a crash never leaves half an identifier.
bool WriteIdentifier(const fs::path& file, const std::string& id) {
  // Needs no check of its own: without the folder, the stream below cannot open and the function
  // returns false.
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  const fs::path temporary = fs::path(file).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << id << '\n'))
      return false;
  }
  fs::rename(temporary, file, error);
  return !error;
}

}  // namespace

std::string LoadOrCreateDeviceIdentifier(const fs::path& dataFolder) {
  const fs::path file = dataFolder / DeviceIdentifierFileName;
  const auto existing = ReadIdentifier(file);
  if (existing && IsIdentifier(*existing))
    return *existing;
  // A missing file is an ordinary first start and stays unlogged; an empty one counts as damaged.
  if (existing)
    Log::Error(fmt::format("The device identifier in {} is damaged; a new one replaces it",
                           file.string()));
  std::string id = NewIdentifier();
  if (!WriteIdentifier(file, id))
    Log::Error(
        fmt::format("Could not keep the device identifier in {}; check that the data "
                    "folder is writable",
                    file.string()));
  return id;
}

}  // namespace Quorlane::Engine
