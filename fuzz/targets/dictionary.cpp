// The bonus-word dictionary: the text split into trimmed lines, held in the case-blind set,
// and the game's own word table read from the same bytes, twice over as two lists; then the
// input's plain lines in order ignoring case, searched as they lie, against the same lines
// reversed, put in the table: the two find the same words.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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

void WriteWordList(std::string_view text) {
  std::ofstream(WordListFile(), std::ios::binary | std::ios::trunc) << text;
}

bool IsPlain(std::string_view line) {
  for (const char c : line) {
    if (c < '!' || c > '~')
      return false;
  }
  return !line.empty();
}

bool BeforeIgnoringCase(const std::string& a, const std::string& b) {
  namespace Extensions = Quorlane::Libraries::Extensions;
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Extensions::StringExtensions::ToUpperInvariant(x)) <
           static_cast<unsigned char>(Extensions::StringExtensions::ToUpperInvariant(y));
  });
}

void CompareOrderedWithTable(const std::vector<std::string>& lines) {
  namespace Extensions = Quorlane::Libraries::Extensions;
  std::vector<std::string> plain;
  for (const auto& line : lines) {
    if (IsPlain(line))
      plain.push_back(line);
  }
  std::stable_sort(plain.begin(), plain.end(), BeforeIgnoringCase);
  std::string ordered;
  std::string reversed;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    ordered += (i == 0 ? "" : "\n") + plain[i];
    reversed += (i == 0 ? "" : "\n") + plain[plain.size() - 1 - i];
  }
  WriteWordList(ordered);
  Quorlane::Manager::DictionaryManager inOrder;
  inOrder.Start();
  WriteWordList(reversed);
  Quorlane::Manager::DictionaryManager table;
  table.Start();
  if (!inOrder.KeptInOrder())
    __builtin_trap();
  for (const auto& line : lines) {
    const std::string upper = Extensions::StringExtensions::ToUpperInvariant(line);
    for (const std::string& probe : {line, upper, line + "a", line.substr(0, line.size() / 2),
                                     line.empty() ? line : line.substr(0, line.size() - 1)}) {
      if (inOrder.WordExistsInDictionary(probe) != table.WordExistsInDictionary(probe))
        __builtin_trap();
    }
    if (IsPlain(line) && !inOrder.WordExistsInDictionary(upper))
      __builtin_trap();
  }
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
  WriteWordList(input);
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
  CompareOrderedWithTable(Quorlane::Libraries::JsonResource::SplitTrimmedLines(read));
  return 0;
}
