#include "services/Button.h"

#include "animation/UiObjectExtensions.h"

namespace Quorlane::UX {

using Libraries::Extensions::UiObjectExtensions;

void Button::OnFirstFrame() {
  TakeStartPosition();
}

void Button::TakeStartPosition() {
  // A press in the step that activated the button comes before its first frame: the rest
  // position must be taken before the face first sinks, or the sunk place becomes rest.
  Engine::UiObject* mainButton = MainButton.Get();
  if (hasStartPosition || !mainButton)
    return;
  startPosition = UiObjectExtensions::GetAnchoredPosition(*mainButton).XY();
  face = MainButton;
  hasStartPosition = true;
}

void Button::OnPointerDown(const Engine::PointerEventData&) {
  Engine::UiObject* mainButton = MainButton.Get();
  Engine::UiObject* shadow = Shadow.Get();
  if (!mainButton || !shadow)
    return;
  TakeStartPosition();
  const Libraries::Vector3 pressed = UiObjectExtensions::GetAnchoredPosition(*shadow);
  UiObjectExtensions::SetAnchoredPosition(*mainButton, pressed);
}

void Button::OnPointerUp(const Engine::PointerEventData&) {
  ReturnToRest();
}

void Button::OnPointerExit(const Engine::PointerEventData&) {
  ReturnToRest();
}

void Button::OnDeactivate() {
  ReturnToRest();
}

void Button::ReturnToRest() {
  Engine::UiObject* target = face.Get();
  if (!target || target->IsDestroyRequested())
    return;
  UiObjectExtensions::SetAnchoredPosition(*target, {startPosition.x, startPosition.y, 0.0f});
}

void Button::RemapReferences(const Engine::CloneMap& map) {
  MainButton = map.Remap(MainButton);
  Shadow = map.Remap(Shadow);
  face = map.Remap(face);
}

}  // namespace Quorlane::UX
