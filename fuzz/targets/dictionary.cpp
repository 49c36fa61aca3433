// The bonus-word dictionary: the text split into trimmed lines, held in the case-blind set,
// and the game's own word table read from the same bytes, twice over as two lists.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include "FuzzInput.h"
#include "model/DictionaryManager.h"
#include "model/WordHash.h"
#include "util/JsonResource.h"
#include "util/Resources.h"
#include "util/StringExtensions.h"
#include "util/Utf8.h"

namespace {

// An assets folder of the fuzzer's own, whose word list each input replaces.
const std::filesystem::path& WordListFile() {
  static const std::filesystem::path file = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "glimmer-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data()))
      std::abort();
    std::filesystem::create_directories(std::filesystem::path(folder) / "Data");
    Quorlane::Libraries::Resources::SetAssetsFolder(folder);
    return std::filesystem::path(folder) / "Data" / "DictionaryUpdated.txt";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  namespace Extensions = Quorlane::Libraries::Extensions;
  const std::string_view input = Glimmerhop::Fuzz::Text(data, size);
  std::unordered_set<std::string, Extensions::IgnoreCaseHash, Extensions::IgnoreCaseEqual> words;
  for (auto& line : Quorlane::Libraries::JsonResource::SplitTrimmedLines(input)) {
    // A word is found in any case only if its forms compare and hash alike, byte soup too.
    const std::string upper = Extensions::StringExtensions::ToUpperInvariant(line);
    if (!Extensions::StringExtensions::EqualsIgnoreCase(std::string_view(line), upper) ||
        Quorlane::Model::WordHash::Of(line) != Quorlane::Model::WordHash::Of(upper) ||
        Extensions::IgnoreCaseHash{}(line) != Extensions::IgnoreCaseHash{}(upper)) {
      __builtin_trap();
    }
    words.insert(std::move(line));
  }
  (void)words.count(std::string_view("tea"));

  // The table keeps every line of both lists whole and finds it in either case.
  std::ofstream(WordListFile(), std::ios::binary | std::ios::trunc) << input;
  Quorlane::Manager::DictionaryManager table;
  table.Start();
  table.Start();
  std::string read(input);
  Quorlane::Libraries::Utf8::DropByteOrderMark(read);
  for (const auto& line : Quorlane::Libraries::JsonResource::SplitTrimmedLines(read)) {
    if (line.empty())
      continue;
    if (!table.WordExistsInDictionary(line) ||
        !table.WordExistsInDictionary(Extensions::StringExtensions::ToUpperInvariant(line)))
      __builtin_trap();
  }
  (void)table.WordExistsInDictionary("tea");
  return 0;
}
