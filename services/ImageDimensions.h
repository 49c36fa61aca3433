#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "util/JsonMapping.h"

namespace Assets::Scripts::Model::Data {

// The background pictures' pixel sizes by picture name (exact match): width, height, and
// anything after them unread.
class ImageDimensions {
 public:
  static constexpr int DefaultSize = 512;

  std::map<std::string, std::vector<int>> Dimensions;

  // (width, height); (512, 512) for a name the table lacks or an entry under two numbers.
  std::pair<int, int> GetDimensions(std::string_view imageName) const;
};

}  // namespace Assets::Scripts::Model::Data

namespace Quorlane::Libraries::Json {

template <>
struct JsonRecord<Assets::Scripts::Model::Data::ImageDimensions> {
  using T = Assets::Scripts::Model::Data::ImageDimensions;
  static constexpr auto Members = std::tuple{JsonMember("Dimensions", &T::Dimensions)};
};

}  // namespace Quorlane::Libraries::Json
