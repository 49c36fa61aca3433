#pragma once

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/UiObject.h"
#include "util/Vector.h"

namespace Quorlane::Libraries::Animation {

// A coin that flies from a group to a counter: the daily gift, the level-set bonus and the
// extra words all pay this way.
struct CoinFlight {
  Engine::Handle<Engine::UiObject> coin;
  // Where the destination stands, in the coin's own layout space.
  Vector3 target;

  // Clones the template under `parent`, active, at the parent's origin and scale 1. Without
  // a destination the target is the origin.
  static CoinFlight Launch(Engine::Scene& scene, const Engine::UiObject& coinTemplate,
                           Engine::UiObject& parent, Engine::UiObject* destination);

  // Flies the coin to its target after `delay` and destroys it on landing. Like every
  // awaitable tween, it never completes when the coin is destroyed in flight.
  static Engine::Task<void> Fly(CoinFlight flight, float duration, float delay);
};

}  // namespace Quorlane::Libraries::Animation
