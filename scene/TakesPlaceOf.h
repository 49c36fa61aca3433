#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Game {

// Shares one slot of a panel with another object: while this component's object is
// shown, `Other` is hidden, and `Other` comes back when it goes. The owner of the slot's
// content only switches this object, so the slot never sits empty.
class TakesPlaceOf final : public Engine::Component {
 public:
  Engine::Handle<Engine::UiObject> Other;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<TakesPlaceOf>(*this);
  }

 protected:
  void OnActivate() override { ShowOther(false); }
  void OnDeactivate() override { ShowOther(true); }
  void RemapReferences(const Engine::CloneMap& map) override { Other = map.Remap(Other); }

 private:
  void ShowOther(bool shown) {
    Engine::UiObject* other = Other.Get();
    if (other && !other->IsDestroyRequested() && !Object().IsDestroyRequested())
      other->SetActive(shown);
  }
};

}  // namespace Quorlane::Game
