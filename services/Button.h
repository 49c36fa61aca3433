#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"
#include "util/Vector.h"

namespace Quorlane::UX {

// A push button that sinks while pressed: on pointer down its face (`MainButton`) jumps to
// where its `Shadow` lies, and on pointer up or pointer exit it jumps back to rest. It only
// moves the face; the press itself (what the button does, its click sound) belongs to an
// Engine::Button on the same object, which receives the same events.
class Button final : public Engine::Component,
                     public Engine::PointerDownHandler,
                     public Engine::PointerUpHandler,
                     public Engine::PointerExitHandler {
 public:
  Engine::Handle<Engine::UiObject> MainButton;
  Engine::Handle<Engine::UiObject> Shadow;

  void OnPointerDown(const Engine::PointerEventData& event) override;
  void OnPointerUp(const Engine::PointerEventData& event) override;
  void OnPointerExit(const Engine::PointerEventData& event) override;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<Button>(*this);
  }

 protected:
  void OnFirstFrame() override;
  // An inactive button gets no up or exit: the face would stay down until the next press.
  void OnDeactivate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void TakeStartPosition();
  void ReturnToRest();

  Libraries::Vector2 startPosition;
  bool hasStartPosition = false;
  // Deactivation also comes when the button's tree is being destroyed.
  Engine::Handle<Engine::UiObject> face;
};

}  // namespace Quorlane::UX
