#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::UX::Dialog {

// The offer of coins for a rewarded video. It is shown and hidden by the navigation
// manager (only while a video is loaded); when created it binds its watch button to
// GameManager::ShowVideoAdFromDialog, which plays the video and closes the dialog.
class FreeCoinsDialog final : public Engine::Component {
 public:
  // Carries an Engine::Button.
  Engine::Handle<Engine::UiObject> WatchButton;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<FreeCoinsDialog>(*this);
  }

 protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Dialog
