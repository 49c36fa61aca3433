#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::UX::Dialog {

// Tells the player that their progress cannot be saved, and why: the navigation manager
// opens it once for each cause the saved state reports. Play goes on from memory; its button
// only closes it.
class SaveFailedDialog final : public Engine::Component {
 public:
  Engine::Handle<Engine::TextElement> MessageText;
  // Carries an Engine::Button.
  Engine::Handle<Engine::UiObject> CloseButton;

  // "Your progress cannot be saved: " and the cause, then what that means for the game.
  static std::string Message(std::string_view cause);
  void Initialize(std::string_view cause);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<SaveFailedDialog>(*this);
  }

 protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Dialog
