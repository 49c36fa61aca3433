// The word metadata string of the catalogue, "column,row,direction,word", and the load's quick
// answer for it, which must never admit a string that the parse and the grid's bound refuse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzInput.h"
#include "model/UXLevel.h"
#include "model/UXWord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quorlane::Model::UX::UXLevel;
  using Quorlane::Model::UX::UXWord;
  Glimmerhop::Fuzz::QuietLog();
  const auto text = Glimmerhop::Fuzz::Text(data, size);
  const UXWord word(text);
  if (word.ActualWord)
    (void)Quorlane::Model::UX::UXWordHash{}(word);
  if (UXWord::IsPlainWithin(text, UXLevel::MaxGridSide) &&
      !(word.ActualWord && UXLevel::FitsGrid(word))) {
    std::abort();
  }
  return 0;
}
