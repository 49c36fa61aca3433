#pragma once

#include <memory>

#include "engine/ui/Component.h"

namespace Quorlane::Testing {

// A component that does nothing of its own: it runs a test's routines as a caller's own
// component would.
class Host final : public Engine::Component {
 public:
  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<Host>(*this);
  }
};

}  // namespace Quorlane::Testing
