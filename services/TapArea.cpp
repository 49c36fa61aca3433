/*
 * Follows one press from down to up and reports a tap if it stayed within Slop. Down resets the
 * state, a drag can only mark the press as wandered, and up decides and ends the press.
 */
#include "services/TapArea.h"

#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::UX {

void TapArea::OnPointerDown(const Engine::PointerEventData&) {
  pressed = true;
  wandered = false;
}

void TapArea::OnDrag(const Engine::PointerEventData& event) {
  if (pressed && Distance(event.pressPosition, event.position) > Slop)
    wandered = true;
}

void TapArea::OnPointerUp(const Engine::PointerEventData& event) {
  // Distance is checked again because the release may lie beyond the last drag position.
  const bool tapped = pressed && !wandered && !event.cancelled &&
                      Distance(event.pressPosition, event.position) <= Slop &&
                      event.currentTarget.Get() == &Object();
  pressed = false;
  if (tapped && OnTap) {
    // A copy: the handler may replace or destroy this component.
    const auto onTap = OnTap;
    onTap(event.position);
  }
}

float TapArea::Distance(Libraries::Vector2 from, Libraries::Vector2 to) const {
  if (const Engine::LayoutRect* rect = Object().GetLayoutRect()) {
    const auto localFrom = rect->ScreenPointToLocal(from);
    const auto localTo = rect->ScreenPointToLocal(to);
    if (localFrom && localTo)
      return (*localTo - *localFrom).Length();
  }
  // Without a layout rectangle, or when a point can't be mapped onto it, the distance is in screen
  // units.
  return (to - from).Length();
}

}  // namespace Quorlane::UX
