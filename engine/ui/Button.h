#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/ui/Component.h"

namespace Quorlane::Engine {

// A control with press actions. A press is a down and an up on the same button: the
// down must reach this object (nothing covering it takes it first) and the up must come
// while the pointer would still reach it. A cancelled touch presses nothing. A button
// that is not interactable (itself or through a GroupAlpha above it), inactive or being
// destroyed still catches the pointer but runs no action.
//
// The actions run in the order they were added, over a copy of the list, so an action
// may replace the button's actions (the change applies from the next press). An action
// that throws is logged; the rest still run.
class Button : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  using PressAction = std::function<void()>;

  void AddPressAction(PressAction action);
  void RemoveAllPressActions() { actions.clear(); }
  std::size_t PressActionCount() const { return actions.size(); }

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Interactable here and in every group above, active and not being destroyed.
  bool IsPressable() const;
  // Between a down that this button took and its up.
  bool IsPressed() const { return pressed; }

  std::unique_ptr<Component> Clone() const override;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void OnDeactivate() override { pressed = false; }

 private:
  void RunActions();

  std::vector<PressAction> actions;
  bool interactable = true;
  bool pressed = false;
  int pressPointer = MousePointerId;
};

}  // namespace Quorlane::Engine
