/*
 * Keeps named files in one per-user folder and wraps a JSON text in a small binary stream: header,
 * one string record, end marker. Saving runs from EncodeObjectStream to SafeFile's atomic replace;
 * loading reads the whole bounded file and unwraps it in DecodeObjectStream, which walks the bytes
 * with a Cursor. File names go through PathOf, which also settles the folder. A FileError from a
 * read or write leaves as SaveFileError. Write and SaveDataToFile take lockObject themselves;
 * WriteFileAtomically does not, since locking the same non-recursive mutex again under
 * SaveDataToFile would deadlock.
 */
#include "persistence/StorageUtility.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <simdjson.h>

#include "util/JsonResource.h"
#include "util/SafeFile.h"

namespace Quorlane::Libraries::Utility {
namespace {

namespace fs = std::filesystem;
using Libraries::FileError;
using Libraries::Links;
using Libraries::SafeFile;

constexpr unsigned char kHeaderRecord = 0x00;
constexpr unsigned char kStringRecord = 0x06;
constexpr unsigned char kMessageEnd = 0x0B;
constexpr std::int32_t kRootId = 1;

// Empty until a folder is set or first asked for. A function-local static is built on first call,
// so it is ready even during static initialisation.
std::optional<fs::path>& ChosenFolder() {
  static std::optional<fs::path> folder;
  return folder;
}

fs::path DefaultFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  if (dataHome != nullptr && dataHome[0] == '/')
    return fs::path(dataHome) / "glimmerhop";
  // HOME must be absolute too; otherwise the password entry of the real user id decides.
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (home == nullptr)
    throw SaveFileError("no home folder to keep the save file in");
  // The path copies the string, which matters because getpwuid's entry may be overwritten by a
  // later call.
  return fs::path(home) / ".local/share/glimmerhop";
}

// Little-endian whatever the host's byte order: -1 becomes FF FF FF FF and 1 becomes 01 00 00 00.
void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(char((bits >> shift) & 0xFF));
}

// Reads forward through a view it does not own, so the bytes must outlive it. pos never passes the
// size, which the checks in Byte and Take ensure.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes(bytes) {}

  unsigned char Byte(std::string_view what) {
    if (pos >= bytes.size())
      Damaged(fmt::format("ends before the {}", what));
    return static_cast<unsigned char>(bytes[pos++]);
  }
  std::int32_t Int32(std::string_view what) {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
      value |= std::uint32_t(Byte(what)) << shift;
    return static_cast<std::int32_t>(value);
  }
  // MS-NRBF's 7-bit length: at most five bytes, within 31 bits.
  std::size_t Length() {
    // Five groups carry 35 bits, so a 64-bit value holds them all and the 31-bit check sees the
    // true number. The low group comes first: AC 02 gives 0x2C + (2 << 7) = 300.
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const unsigned char b = Byte("string length");
      value |= std::uint64_t(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        if (value > 0x7FFFFFFF)
          Damaged("string length over 31 bits");
        return static_cast<std::size_t>(value);
      }
    }
    Damaged("string length prefix longer than five bytes");
  }
  std::string_view Take(std::size_t count) {
    // The subtraction cannot wrap because pos stays within the size. A count equal to the
    // remainder is accepted and leaves nothing for the next Byte.
    if (count > bytes.size() - pos)
      Damaged("string longer than the rest of the file");
    const std::string_view taken = bytes.substr(pos, count);
    pos += count;
    return taken;
  }

  // Being [[noreturn]] lets Length end on this call without a return value.
  [[noreturn]] static void Damaged(const std::string& why) {
    throw SaveFileError("save file damaged: " + why);
  }

 private:
  std::string_view bytes;
  std::size_t pos = 0;
};

StorageUtility::WriteFault& InjectedFault() {
  static StorageUtility::WriteFault fault;
  return fault;
}

}  // namespace

std::mutex StorageUtility::lockObject;

void StorageUtility::SetWriteFaultForTesting(WriteFault fault) {
  InjectedFault() = std::move(fault);
}

void StorageUtility::SetPersistentDataFolder(fs::path folder) {
  ChosenFolder() = std::move(folder);
}

fs::path StorageUtility::PersistentDataFolder() {
  // The default is worked out once and remembered, so a later change to the environment has no
  // effect.
  if (!ChosenFolder())
    ChosenFolder() = DefaultFolder();
  return *ChosenFolder();
}

fs::path StorageUtility::PathOf(std::string_view fileName) {
  // The explicit length 3 keeps the NUL in the set of refused characters; a plain literal would
  // end before it.
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument(fmt::format("not a plain file name: {}", fileName));
  }
  return PersistentDataFolder() / fs::path(std::string(fileName));
}

std::vector<std::string> StorageUtility::ReadAllLines(std::string_view resourcePath) {
  return JsonResource::ReadAllLines(resourcePath);
}

bool StorageUtility::FileExistis(std::string_view fileName) {
  // With ec a failed lookup counts as "not there" instead of throwing, but PathOf still throws for
  // a bad name.
  std::error_code ec;
  return fs::exists(PathOf(fileName), ec);
}

void StorageUtility::Reset(std::string_view fileName) {
  // A missing file is no error, and a failed removal is not reported either.
  std::error_code ec;
  fs::remove(PathOf(fileName), ec);
}

std::string StorageUtility::EncodeObjectStream(std::string_view json) {
  std::string out;
  // 28 is the most the framing can take: 17 bytes of header, 5 of record type and id, up to 5 of
  // length prefix and 1 end marker.
  out.reserve(json.size() + 28);
  out.push_back(char(kHeaderRecord));
  AppendInt32(out, kRootId);
  AppendInt32(out, -1);  // header id
  AppendInt32(out, 1);   // major version
  AppendInt32(out, 0);   // minor version
  out.push_back(char(kStringRecord));
  AppendInt32(out, kRootId);
  std::size_t length = json.size();
  // A do-while, so that an empty text still writes its one zero length byte.
  do {
    const auto group = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    out.push_back(char(length != 0 ? (group | 0x80) : group));
  } while (length != 0);
  out.append(json);
  out.push_back(char(kMessageEnd));
  return out;
}

std::string StorageUtility::DecodeObjectStream(std::string_view bytes) {
  if (bytes.size() > MaxFileSize)
    Cursor::Damaged("larger than 16 MiB");
  Cursor cursor(bytes);
  if (cursor.Byte("header") != kHeaderRecord)
    Cursor::Damaged("no serialization header");
  const std::int32_t rootId = cursor.Int32("header");
  cursor.Int32("header");  // header id: informational only
  const std::int32_t major = cursor.Int32("header");
  const std::int32_t minor = cursor.Int32("header");
  if (major != 1 || minor != 0)
    Cursor::Damaged(fmt::format("version {}.{}", major, minor));
  if (cursor.Byte("root record") != kStringRecord)
    Cursor::Damaged("root is not a string record");
  // The id only has to match the one in the header; it need not be kRootId.
  if (cursor.Int32("root record") != rootId)
    Cursor::Damaged("root is not the string record");
  // The text is a view into the input; it is copied only on return, once the end marker has been
  // checked.
  const std::string_view text = cursor.Take(cursor.Length());
  if (!simdjson::validate_utf8(text.data(), text.size()))
    Cursor::Damaged("text is not UTF-8");
  if (cursor.Byte("message end") != kMessageEnd)
    Cursor::Damaged("no message end after the root");
  return std::string(text);
}

std::string StorageUtility::ReadFileBytes(std::string_view fileName) {
  // Only FileError is translated: the std::invalid_argument PathOf throws for a bad name passes
  // through unchanged.
  try {
    return SafeFile::Read(PathOf(fileName), MaxFileSize, Links::Refused);
  } catch (const FileError& e) {
    throw SaveFileError(e.what());
  }
}

void StorageUtility::WriteFileAtomically(std::string_view fileName, std::string_view bytes) {
  try {
    SafeFile::WriteAtomically(PathOf(fileName), bytes, InjectedFault());
  } catch (const FileError& e) {
    throw SaveFileError(e.what());
  }
}

StorageUtility::FileWrite StorageUtility::PrepareWrite(std::string_view fileName,
                                                       std::string bytes) {
  return FileWrite{PathOf(fileName), std::move(bytes), InjectedFault()};
}

// Uses only the FileWrite and lockObject, so a writing thread never touches the chosen folder or
// the current test fault.
void StorageUtility::Write(const FileWrite& write) {
  const std::lock_guard lock(lockObject);
  try {
    SafeFile::WriteAtomically(write.File, write.Bytes, write.Fault);
  } catch (const FileError& e) {
    throw SaveFileError(e.what());
  }
}

}  // namespace Quorlane::Libraries::Utility
