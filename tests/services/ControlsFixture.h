#pragma once

#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "tests/services/ServicesFixture.h"

namespace Quorlane::Testing {

// The services fixture with a reference-sized canvas, so screen pixels and layout units
// coincide, and a loop stepped at 60 frames per second.
class ControlsFixture : public ServicesFixture {
 protected:
  static constexpr float Frame = 1.0f / 60.0f;
  using Kind = Engine::PointerInputEvent::Kind;

  ControlsFixture() { canvas.AddComponent<Engine::Canvas>(); }

  Engine::UiObject& Box(const std::string& name, float x, float y, float w, float h,
                        Engine::UiObject* parent = nullptr) {
    return PointerBox(scene, parent ? *parent : canvas, name, x, y, w, h);
  }

  static Engine::UiObject& Inactive(Engine::UiObject& object) {
    object.SetActive(false);
    return object;
  }

  void Send(Kind kind, Libraries::Vector2 at) { scene.Input().Queue({kind, at, 0}); }
  void Step() { driver.RunFrame(Frame); }
  void Run(float seconds) { driver.RunSeconds(seconds, Frame); }
  // A press and release at one point, delivered in the next step.
  void Tap(Libraries::Vector2 at) {
    Send(Kind::TouchBegan, at);
    Send(Kind::TouchEnded, at);
    Step();
  }

  Engine::UiObject& canvas = scene.CreateObject("Canvas");
};

}  // namespace Quorlane::Testing
