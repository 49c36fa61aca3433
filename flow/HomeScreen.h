#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::UX::Screen {

// The title screen: the logo and the play button over the background. Once per run, before
// its first frame, it offers the daily gift when one is due.
class HomeScreen final : public Engine::SingleInstanceComponent<HomeScreen> {
 public:
  Engine::Handle<Engine::UiObject> PlayButton;
  // Nothing uses it yet; kept so the scene can place it.
  Engine::Handle<Engine::UiObject> ThemesButton;
  Engine::Handle<Engine::UiObject> Logo;
  // Opens the daily gift's dialog; handed over when the scene is wired, may be empty.
  std::function<void()> OpenWelcomeBackDialog;

  void HideHomeScreen();
  void ShowHomeScreen();

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<HomeScreen>(*this);
  }

 protected:
  void OnFirstFrame() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Screen
