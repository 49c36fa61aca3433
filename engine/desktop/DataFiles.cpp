#include "engine/desktop/DataFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

namespace fs = std::filesystem;
using Libraries::Log;

std::optional<std::string> DataFiles::Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    return std::nullopt;
  return text;
}

bool DataFiles::WriteAtomically(const fs::path& file, std::string_view text) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  const fs::path temporary = fs::path(file).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      Log::Error("Could not write " + temporary.string() +
                 "; check the data folder's space "
                 "and permissions");
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, file, error);
  if (error) {
    Log::Error("Could not replace " + file.string() + ": " + error.message());
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

bool DataFiles::AppendLine(const fs::path& file, std::string_view line) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.put('\n');
  out.flush();
  if (!out) {
    Log::Error("Could not append to " + file.string() +
               "; check the data folder's space "
               "and permissions");
    return false;
  }
  return true;
}

}  // namespace Quorlane::Engine::Desktop
