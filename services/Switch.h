#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"
#include "services/SwitchEvent.h"
#include "util/Color.h"

namespace Quorlane::UX {

// An animated on/off switch: a knob (`Handle`) sliding in a track (`Container`), coloured
// `OnColor` or `OffColor`. The knob's two positions are worked out from the sizes when
// the switch is created, leaving the same gap at the track's end as above and below the
// knob; off is on the left. A switch starts on.
//
// A tap (pointer up) flips `State` first and then runs `OnSwitch`, so a handler reads the
// new state from the switch it is given; the knob then slides to the state as it stands
// after the handlers, which may have changed it. A touch the system cancelled flips
// nothing.
class Switch final : public Engine::Component, public Engine::PointerUpHandler {
 public:
  Engine::Handle<Engine::UiObject> Handle;  // carries the knob's ImageElement
  Engine::Handle<Engine::UiObject> Container;
  Libraries::Color OnColor = Libraries::Color::White();
  Libraries::Color OffColor = Libraries::Color::White();
  bool State = false;
  SwitchEvent OnSwitch;
  float AnimationDuration = 0.1f;

  // Puts the knob where `state` wants it at once, in its colour, stopping a slide under
  // way. Runs no handler.
  void Initialize(bool state);

  // Pointer down and exit mean nothing to a switch; the up of a press taken here flips it.
  void OnPointerUp(const Engine::PointerEventData& event) override;

  // The knob's anchored x for each state, as computed at creation.
  float OnX() const { return onX; }
  float OffX() const { return offX; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<Switch>(*this);
  }

 protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void TransitionOn();
  void TransitionOff();
  void Transition(float x, Libraries::Color color);

  float onX = 0.0f;
  float offX = 0.0f;
};

}  // namespace Quorlane::UX
