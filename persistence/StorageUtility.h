#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Libraries::Utility {

// A save file that cannot be read or written; the message names the file and why.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Files in the persistent data folder, and the resource helpers.
//
// A saved file is one MS-NRBF stream: the serialization header, one string record holding
// the record's JSON (UTF-8, 7-bit length prefix), message end. It is written to a temporary
// file of its own beside it (a unique name, created exclusively, so neither a link nor a
// second game's save can be written through) and renamed over it, so a crash mid-save
// leaves the old file whole.
class StorageUtility {
 public:
  // Serialises every file write.
  static std::mutex lockObject;

  static constexpr std::size_t MaxFileSize = 16u * 1024u * 1024u;

  // The folder files are kept in: the one set here, else $XDG_DATA_HOME/glimmerhop, else
  // ~/.local/share/glimmerhop. Missing folders are created owner-only when first written.
  static void SetPersistentDataFolder(std::filesystem::path folder);
  static std::filesystem::path PersistentDataFolder();
  // The file's path in that folder. File names are plain names: no folder part, no "..".
  static std::filesystem::path PathOf(std::string_view fileName);

  // A record's JSON through the stream. Defined, with LoadTextResource, in
  // persistence/StorageUtilityJson.h, which the record's readers and writers include beside
  // its mapping header, so that this header stays free of the JSON libraries; a caller
  // without it fails to link. GameStateManager.cpp makes the pair for GameState, which any
  // caller may use with this header alone.
  template <typename T>
  static void SaveDataToFile(const T& content, std::string_view fileName);
  // Throws SaveFileError for a file that is missing or not in the format, JsonError for
  // JSON that does not fit T.
  template <typename T>
  static T ReadDataFromFile(std::string_view fileName);

  static bool FileExistis(std::string_view fileName);
  static void Reset(std::string_view fileName);

  // The record a JSON resource holds, as JsonResource::Load reads it.
  template <typename T>
  static T LoadTextResource(std::string_view resourcePath);
  static std::vector<std::string> ReadAllLines(std::string_view resourcePath);

  // The stream's bytes for a JSON text, and back. Decoding is strict and bounded: anything
  // but header, string root and message end, a length prefix over five bytes or past the
  // end, or text that is not UTF-8 throws SaveFileError. Bytes after message end are ignored.
  static std::string EncodeObjectStream(std::string_view json);
  static std::string DecodeObjectStream(std::string_view bytes);

  // The bytes SaveDataToFile writes for the record; defined beside it.
  template <typename T>
  static std::string EncodeData(const T& content);

  // A whole file of the folder, at most MaxFileSize bytes, read without blocking and never
  // through a link; anything but a regular file throws SaveFileError.
  static std::string ReadFileBytes(std::string_view fileName);
  // Temporary file in the same folder, flushed, renamed over the file, folder flushed.
  static void WriteFileAtomically(std::string_view fileName, std::string_view bytes);

  // Test seam for failures a test cannot provoke (a full disk; a read-only folder when run
  // as root): asked before each step of a write ("open", "write", "flush", "rename"), a
  // non-zero answer fails that step with that errno. Empty, the default, changes nothing.
  using WriteFault = std::function<int(std::string_view step)>;
  static void SetWriteFaultForTesting(WriteFault fault);

  // WriteFileAtomically in two halves, for a write made ready on one thread and done on
  // another: the file's path and the test fault are taken when it is made ready, so that
  // neither the folder nor the fault set later reaches a write already handed over.
  struct FileWrite {
    std::filesystem::path File;
    std::string Bytes;
    WriteFault Fault;
  };
  static FileWrite PrepareWrite(std::string_view fileName, std::string bytes);
  // Holds lockObject while it writes, as SaveDataToFile does. Throws SaveFileError.
  static void Write(const FileWrite& write);
};

}  // namespace Quorlane::Libraries::Utility
