// The background size table: {"Dimensions": {name: [width, height, ...]}}.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzInput.h"
#include "util/JsonMapping.h"

namespace {

// Parses the fuzzer's bytes as JSON through the mapping below, then multiplies each entry's first
// two numbers so the parsed values are read.
struct SizeTable {
  std::map<std::string, std::vector<int>> Dimensions;
};

}  // namespace

template <>
struct Quorlane::Libraries::Json::JsonRecord<SizeTable> {
  static constexpr auto Members = std::tuple{JsonMember("Dimensions", &SizeTable::Dimensions)};
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Glimmerhop::Fuzz::QuietLog();
  // A std::exception counts as refused input and still returns 0; anything else thrown escapes to
  // the fuzzer.
  try {
    const auto table =
        Quorlane::Libraries::Json::Parse<SizeTable>(Glimmerhop::Fuzz::Text(data, size));
    long long area = 0;
    for (const auto& [name, numbers] : table.Dimensions) {
      // The vector fixes no length, so a list of zero or one number is skipped before numbers[1]
      // is read.
      if (numbers.size() >= 2)
        area += static_cast<long long>(numbers[0]) * numbers[1];
    }
    (void)area;
  } catch (const std::exception&) {
  }
  return 0;
}
