#pragma once

#include <optional>
#include <string_view>

#include "util/Color.h"

namespace Assets::Libraries::Utility {

class ColorConversionUtility {
 public:
  // Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case) or one of
  // the sixteen basic colour names (ignoring case). Anything else, an absent text included,
  // gives transparent black (0, 0, 0, 0); no white space is tolerated.
  static Quorlane::Libraries::Color GetColor(std::optional<std::string_view> colorString);
};

}  // namespace Assets::Libraries::Utility
