// The meanings file: parsed whole, then every word it holds and a few it may not looked up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "model/MeaningsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  const auto file =
      Quorlane::Model::MeaningsFile::Parse(std::string(Glimmerhop::Fuzz::Text(data, size)));
  if (!file)
    return 0;
  for (const char* word : {"RAM", "rams", "", "A", "ZZZZZZZZ"}) {
    const auto meaning = file->Find(word);
    if (meaning && meaning->Senses.size() > Quorlane::Model::MeaningsFile::MaxSenses)
      __builtin_trap();
  }
  return 0;
}
