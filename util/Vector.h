/*
 * Plain float vectors in two and three dimensions, passed by value, whose compound assignments are
 * built on the binary operators so the arithmetic stands in one place.
 */
#pragma once

#include <cmath>

namespace Quorlane::Libraries {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Nothing checks s, so the caller must rule out zero before dividing, for instance when scaling
  // by Length().
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  float Length() const { return std::sqrt(x * x + y * y); }
  // Exact comparison per component, with no tolerance: results that differ only by rounding are
  // unequal.
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Must be declared because the constructors below suppress the implicit default one.
  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
  // Explicit, so a Vector2 never gains a z of 0 unnoticed; XY() goes back and drops z.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr Vector2 XY() const { return {x, y}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace Quorlane::Libraries
