/*
 * Places and slides the knob of a two-state switch. Creation derives the two end positions and
 * snaps the knob to on; afterwards a pointer release flips the state, runs the handlers and starts
 * a position and a colour tween on the knob. Initialize and the tweens drive the same two
 * properties, which is why a snap first stops them.
 */
#include "services/Switch.h"

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/ui/ImageElement.h"

namespace Quorlane::UX {

using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

void Switch::OnCreate() {
  Engine::UiObject* knob = Handle.Get();
  Engine::UiObject* track = Container.Get();
  if (knob && track) {
    // Measured from the track's centre, a 40 x 40 knob in a 100 x 50 track gives 20 + 5 - 50 =
    // -25: its left edge is at -45, 5 inside the track's end.
    const float x =
        UiObjectExtensions::GetWidth(*knob) * 0.5f +
        (UiObjectExtensions::GetHeight(*track) - UiObjectExtensions::GetHeight(*knob)) * 0.5f -
        UiObjectExtensions::GetWidth(*track) * 0.5f;
    offX = x;
    onX = -x;
  }
  Initialize(true);
}

void Switch::Initialize(bool state) {
  State = state;
  Engine::UiObject* knob = Handle.Get();
  if (!knob)
    return;
  // A slide still under way would carry the knob off on the next frame.
  for (auto type : {UIAnimation::Type::PositionX, UIAnimation::Type::Color}) {
    if (UIAnimation* running = UIAnimation::GetAnimation(*knob, type))
      running->Stop();
  }
  UiObjectExtensions::SetAnchoredX(*knob, state ? onX : offX);
  if (auto* image = knob->GetComponent<Engine::ImageElement>())
    image->SetColor(state ? OnColor : OffColor);
}

void Switch::OnPointerUp(const Engine::PointerEventData& event) {
  if (event.cancelled)
    return;
  State = !State;
  OnSwitch.Invoke(*this);
  if (State)
    TransitionOn();
  else
    TransitionOff();
}

void Switch::TransitionOn() {
  Transition(onX, OnColor);
}

void Switch::TransitionOff() {
  Transition(offX, OffColor);
}

void Switch::Transition(float x, Libraries::Color color) {
  Engine::UiObject* knob = Handle.Get();
  // A handler run just before may have destroyed the knob.
  if (!knob || knob->IsDestroyRequested())
    return;
  UIAnimation::PositionX(UiObjectExtensions::GetLayoutRect(*knob), x, AnimationDuration).Play();
  if (auto* image = knob->GetComponent<Engine::ImageElement>())
    UIAnimation::Color(*image, color, AnimationDuration).Play();
}

// The copy made by Clone() still holds the original's handles; this exchanges them through the
// clone map.
void Switch::RemapReferences(const Engine::CloneMap& map) {
  Handle = map.Remap(Handle);
  Container = map.Remap(Container);
}

}  // namespace Quorlane::UX
