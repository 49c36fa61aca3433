// The bonus-word dictionary: the text split into trimmed lines, held in the case-blind set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "FuzzInput.h"
#include "model/WordHash.h"
#include "util/JsonResource.h"
#include "util/StringExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  namespace Extensions = Quorlane::Libraries::Extensions;
  std::unordered_set<std::string, Extensions::IgnoreCaseHash, Extensions::IgnoreCaseEqual> words;
  for (auto& line :
       Quorlane::Libraries::JsonResource::SplitTrimmedLines(Glimmerhop::Fuzz::Text(data, size))) {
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
  return 0;
}
