/*
 * Turns 2D vectors by an angle in degrees, using the standard rotation matrix.
 */
#include "playfield/VectorExtensions.h"

#include <cmath>

namespace Quorlane::Libraries::Extensions {

Vector2 VectorExtensions::Rotate(Vector2 v, float degrees) {
  // Degrees to radians; 90 degrees turns (1, 0) into about (0, 1).
  const float radians = degrees * 0.017453292f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * v.x - sine * v.y, sine * v.x + cosine * v.y};
}

}  // namespace Quorlane::Libraries::Extensions
