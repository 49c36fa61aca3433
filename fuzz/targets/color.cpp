// Colour strings of the catalogue: "#RRGGBB" and its kin, or a colour name.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "util/ColorConversionUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Assets::Libraries::Utility::ColorConversionUtility::GetColor(
      Glimmerhop::Fuzz::Text(data, size));
  return 0;
}
