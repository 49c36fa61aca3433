/*
 * Keeps the keys in a vector sorted by time, so they may be added in any order and both insertion
 * and evaluation find their place by binary search.
 */
#include "animation/AnimationCurve.h"

#include <algorithm>

namespace Quorlane::Libraries::Animation {

AnimationCurve::AnimationCurve(std::initializer_list<Key> initial) {
  for (const Key& key : initial)
    AddKey(key.time, key.value);
}

void AnimationCurve::AddKey(float time, float value) {
  auto at = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Key& key, float t) { return key.time < t; });
  if (at != keys.end() && at->time == time) {
    at->value = value;
    return;
  }
  keys.insert(at, Key{time, value});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty())
    return 0.0f;
  if (time <= keys.front().time)
    return keys.front().value;
  if (time >= keys.back().time)
    return keys.back().value;
  // The two range checks above leave a numeric time strictly between the first and last key, so
  // next has a neighbour before it and span is positive. With keys (0, 0) and (2, 10), time 0.5
  // gives fraction 0.25 and value 2.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
  const Key& after = *next;
  const Key& before = *(next - 1);
  const float span = after.time - before.time;
  const float fraction = (time - before.time) / span;
  return before.value + (after.value - before.value) * fraction;
}

}  // namespace Quorlane::Libraries::Animation
