#pragma once

#include <cmath>
#include <optional>

#include "util/Vector.h"

namespace Quorlane::Engine {

using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Vector3;

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
  float xMin = 0.0f;
  float yMin = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return xMin + width; }
  float yMax() const { return yMin + height; }
  Vector2 Min() const { return {xMin, yMin}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {xMin + width * 0.5f, yMin + height * 0.5f}; }
  // Edges count as inside.
  bool Contains(Vector2 p) const {
    return p.x >= xMin && p.x <= xMax() && p.y >= yMin && p.y <= yMax();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine map (rotation about z, scale, translation), column-major:
// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine2D FromTrs(Vector2 translation, float degrees, Vector2 scale) {
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    return {cosine * scale.x, sine * scale.x, -sine * scale.y,
            cosine * scale.y, translation.x,  translation.y};
  }

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  // None when the map collapses the plane (a scale of 0).
  std::optional<Affine2D> Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f)
      return std::nullopt;
    const float inv = 1.0f / det;
    return Affine2D{
        d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
};

}  // namespace Quorlane::Engine
