// The bonus-word dictionary: the text split into trimmed lines, held in the case-blind set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "FuzzInput.h"
#include "util/JsonResource.h"
#include "util/StringExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  namespace Extensions = Quorlane::Libraries::Extensions;
  std::unordered_set<std::string, Extensions::IgnoreCaseHash, Extensions::IgnoreCaseEqual> words;
  for (auto& line :
       Quorlane::Libraries::JsonResource::SplitTrimmedLines(Glimmerhop::Fuzz::Text(data, size))) {
    words.insert(std::move(line));
  }
  (void)words.count(std::string_view("tea"));
  return 0;
}
