#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
