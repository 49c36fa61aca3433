#pragma once

#include <functional>
#include <memory>

#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"
#include "services/Switch.h"

namespace Quorlane::UX::Dialog {

// The settings dialog: music, notifications and sound switches and the support button.
// When created it binds its controls to the handlers below, replacing whatever was bound, so
// the scene only sets the fields; the scene hands it the navigation manager's handlers
// (MusicToggled, NotificationsToggled, SoundToggled, SupportClicked). Before its first frame, once,
// the switches take the saved settings; from then on the handlers keep the switches and the save in
// step.
class SettingsDialog final : public Engine::Component {
 public:
  UX::Switch* Music = nullptr;
  UX::Switch* Notifications = nullptr;
  UX::Switch* Sound = nullptr;
  // Carries an Engine::Button.
  Engine::UiObject* SupportButton = nullptr;
  // Set when the scene is wired; an empty one leaves its control doing nothing.
  std::function<void(UX::Switch&)> MusicToggled;
  std::function<void(UX::Switch&)> NotificationsToggled;
  std::function<void(UX::Switch&)> SoundToggled;
  std::function<void()> SupportClicked;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<SettingsDialog>(*this);
  }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Quorlane::UX::Dialog
