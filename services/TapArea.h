#pragma once

#include <functional>
#include <memory>

#include "engine/input/PointerEvents.h"
#include "engine/ui/Component.h"
#include "util/Vector.h"

namespace Quorlane::UX {

// Tells a tap from a drag on its object and what lies under it: a press and a release over
// the object, not cancelled, that never wandered further than Slop from where it went
// down. A drag that comes back is no tap either: it was a drag all along.
class TapArea final : public Engine::Component,
                      public Engine::PointerDownHandler,
                      public Engine::DragHandler,
                      public Engine::PointerUpHandler {
 public:
  // In the object's own layout units, so that a scaled screen keeps the same feel.
  static constexpr float DefaultSlop = 30.0f;

  // The screen point of the release; may be empty.
  std::function<void(Libraries::Vector2 screenPoint)> OnTap;
  float Slop = DefaultSlop;

  void OnPointerDown(const Engine::PointerEventData& event) override;
  void OnDrag(const Engine::PointerEventData& event) override;
  void OnPointerUp(const Engine::PointerEventData& event) override;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<TapArea>(*this);
  }

 private:
  float Distance(Libraries::Vector2 from, Libraries::Vector2 to) const;

  bool pressed = false;
  bool wandered = false;
};

}  // namespace Quorlane::UX
