#pragma once

#include <utility>

namespace Quorlane::Libraries::Utility {

class Utilities {
 public:
  template <typename T>
  static void SwapValue(T& value1, T& value2) {
    using std::swap;
    swap(value1, value2);
  }

  // Cubic ease-in and ease-out curves of the tween engine.
  static float EaseIn(float t) { return t * t * t; }
  static float EaseOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
  }
};

}  // namespace Quorlane::Libraries::Utility
