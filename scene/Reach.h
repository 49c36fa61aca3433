#pragma once

#include "engine/ui/UiObject.h"
#include "util/Vector.h"

namespace Quorlane::Game {

// What a player could press: the scripted presses of the scenario runner and the soak
// player are refused where a finger could not land, so that no run passes through a button
// a player cannot reach.
struct Reach {
  // Some part of the object's rectangle (turned or scaled as it may be) lies on a screen of
  // this size; an object without a rectangle, when its position does.
  static bool OnScreen(const Engine::UiObject& object, Libraries::Vector2 screen);
  // Something of the object or its subtree is drawn with an opacity above zero, the group
  // opacities of its parents included.
  static bool Visible(const Engine::UiObject& object);
  static bool WithinReach(const Engine::UiObject& object, Libraries::Vector2 screen) {
    return OnScreen(object, screen) && Visible(object);
  }
};

}  // namespace Quorlane::Game
