/*
 * Turns a pointer down and its matching up into one run of the press actions. OnPointerDown
 * records the pointer and whether the button was pressable, and OnPointerUp tests both again
 * before calling RunActions.
 */
#include "engine/ui/Button.h"

#include <exception>

#include <fmt/format.h>

#include "engine/ui/GroupAlpha.h"
#include "engine/ui/UiObject.h"
#include "util/Log.h"

namespace Quorlane::Engine {

void Button::AddPressAction(PressAction action) {
  if (action)
    actions.push_back(std::move(action));
}

void Button::SetInteractable(bool value) {
  interactable = value;
  // Ends a press under way, so enabling the button again before the up does not complete it.
  if (!value)
    pressed = false;
}

bool Button::IsPressable() const {
  return interactable && IsAttached() && IsCreated() && !IsDestroyRequested() &&
         Object().ActiveInHierarchy() && GroupAlpha::IsInteractable(Object());
}

std::unique_ptr<Component> Button::Clone() const {
  auto copy = std::make_unique<Button>(*this);
  copy->pressed = false;
  return copy;
}

void Button::OnPointerDown(const PointerEventData& event) {
  pressed = IsPressable();
  // The latest down owns the press: after downs by pointers 1 and 2, only the up of 2 counts.
  pressPointer = event.pointerId;
}

void Button::OnPointerUp(const PointerEventData& event) {
  if (!pressed || event.pointerId != pressPointer)
    return;
  // Cleared before the actions run, so IsPressed() is already false inside them.
  pressed = false;
  if (event.cancelled || !IsPressable())
    return;
  if (event.currentTarget.Get() != &Object())
    return;
  RunActions();
}

void Button::RunActions() {
  const std::vector<PressAction> running = actions;
  for (const PressAction& action : running) {
    try {
      action();
    } catch (const std::exception& error) {
      Quorlane::Libraries::Log::Error(
          fmt::format("A press action of {} failed: {}", Object().Name(), error.what()));
    }
  }
}

}  // namespace Quorlane::Engine
