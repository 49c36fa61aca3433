#pragma once

#include <memory>

#include "engine/ui/Component.h"

namespace Quorlane::UX::Screen {

// A scene object of the screen layer with no behaviour of its own; the scene places it so
// that screens have a common parent.
class ScreenManager final : public Engine::Component {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<ScreenManager>(*this);
  }

 protected:
  void OnCreate() override {}
};

}  // namespace Quorlane::UX::Screen
