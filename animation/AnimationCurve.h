#pragma once

#include <initializer_list>
#include <vector>

namespace Quorlane::Libraries::Animation {

// A keyframed curve: keys of time and value, straight lines between neighbouring keys,
// and the first or last value held outside the keys' range. Tangents are not modelled:
// the easing of style Custom needs only the shape between authored keys.
class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> keys);

  // Keeps the keys sorted by time; a key at the time of an existing key replaces it.
  void AddKey(float time, float value);
  const std::vector<Key>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  std::vector<Key> keys;
};

}  // namespace Quorlane::Libraries::Animation
