// CSV text; the first byte chooses the delimiter.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "util/Utilities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const char delimiter = static_cast<char>(data[0]);
  (void)Quorlane::Libraries::Utility::Utilities::ParseCSVFile(
      Glimmerhop::Fuzz::Text(data + 1, size - 1), delimiter);
  return 0;
}
