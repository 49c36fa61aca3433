#pragma once

// The picture-size table as its resource names it, for the table's reader alone.

#include <tuple>

#include "services/ImageDimensions.h"
#include "util/JsonMapping.h"

namespace Quorlane::Libraries::Json {

template <>
struct JsonRecord<Assets::Scripts::Model::Data::ImageDimensions> {
  using T = Assets::Scripts::Model::Data::ImageDimensions;
  static constexpr auto Members = std::tuple{JsonMember("Dimensions", &T::Dimensions)};
};

}  // namespace Quorlane::Libraries::Json
