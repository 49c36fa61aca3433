#include "services/ImageDimensions.h"

namespace Assets::Scripts::Model::Data {

std::pair<int, int> ImageDimensions::GetDimensions(std::string_view imageName) const {
  const auto entry = Dimensions.find(std::string(imageName));
  // An entry with fewer than two numbers is a broken table row: cut as if it were absent
  // rather than read past its end.
  if (entry == Dimensions.end() || entry->second.size() < 2)
    return {DefaultSize, DefaultSize};
  return {entry->second[0], entry->second[1]};
}

}  // namespace Assets::Scripts::Model::Data
