#pragma once

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Handle.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "util/Vector.h"

namespace Quorlane::Libraries::Animation {

// A coin that flies from a group to a counter: the daily gift, the level-set bonus and the
// extra words all pay this way.
struct CoinFlight {
  Engine::Handle<Engine::UiObject> coin;
  // Where the destination stands, in the coin's own layout space.
  Vector3 target;
  // Completed by the landing, or by Land() first. Copies of a flight share it.
  Engine::TaskCompletionSource<bool> landed;

  // Clones the template under `parent`, active, at the parent's origin and scale 1. Without
  // a destination the target is the origin.
  static CoinFlight Launch(Engine::Scene& scene, const Engine::UiObject& coinTemplate,
                           Engine::UiObject& parent, Engine::UiObject* destination);

  // Flies the coin to its target after `delay` and destroys it on landing. Like every
  // awaitable tween, it never completes when the coin is destroyed or deactivated in flight,
  // unless Land() is called on a copy of the flight.
  static Engine::Task<void> Fly(CoinFlight flight, float duration, float delay);

  // Ends the flight now as if the coin had arrived: the coin is destroyed and Fly completes
  // in this frame's task phase. For an owner that goes away while its coins still fly (a
  // coin under a hidden button would otherwise wait for ever, and its coin with it).
  void Land() const;
  bool HasLanded() const { return landed.IsCompleted(); }
};

}  // namespace Quorlane::Libraries::Animation
