#pragma once

#include <memory>

#include "engine/ui/Component.h"

namespace Quorlane::Engine {

// The opacity of an object and everything under it, and whether that subtree takes
// pointer input. Opacities multiply down the tree when drawing.
class GroupAlpha final : public Component {
 public:
  float Alpha() const { return alpha; }
  // Stored as given (a tween may overshoot); drawing clamps each factor to 0..1.
  void SetAlpha(float value);

  // Off: the object and its children let pointer input pass to what lies behind them.
  bool BlocksPointerInput() const { return blocksPointerInput; }
  void SetBlocksPointerInput(bool value) { blocksPointerInput = value; }
  // Off: controls in the subtree take no presses, though they still catch the pointer.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }

  // The product of every group's opacity from `object` up to the root.
  static float EffectiveAlpha(const UiObject& object);
  // False when a group at or above `object` lets pointer input pass.
  static bool TakesPointerInput(const UiObject& object);
  static bool IsInteractable(const UiObject& object);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<GroupAlpha>(*this); }

 private:
  float alpha = 1.0f;
  bool blocksPointerInput = true;
  bool interactable = true;
};

}  // namespace Quorlane::Engine
