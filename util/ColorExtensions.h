#pragma once

#include "util/Color.h"

namespace Assets::Libraries::Extensions {

class ColorExtensions {
 public:
  // The same red, green and blue with alpha replaced.
  static constexpr Quorlane::Libraries::Color SetAlpha(Quorlane::Libraries::Color color,
                                                       float alpha) {
    color.a = alpha;
    return color;
  }
};

}  // namespace Assets::Libraries::Extensions
