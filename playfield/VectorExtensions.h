#pragma once

#include "util/Vector.h"

namespace Quorlane::Libraries::Extensions {

class VectorExtensions {
 public:
  // `v` turned counter-clockwise (y up) by `degrees`.
  static Vector2 Rotate(Vector2 v, float degrees);
};

}  // namespace Quorlane::Libraries::Extensions
