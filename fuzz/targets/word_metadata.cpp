// The word metadata string of the catalogue, "column,row,direction,word".
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "model/UXWord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  const Quorlane::Model::UX::UXWord word(Glimmerhop::Fuzz::Text(data, size));
  if (word.ActualWord)
    (void)Quorlane::Model::UX::UXWordHash{}(word);
  return 0;
}
