#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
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
  Engine::Handle<UX::Switch> Music;
  Engine::Handle<UX::Switch> Notifications;
  Engine::Handle<UX::Switch> Sound;
  // Carries an Engine::Button.
  Engine::Handle<Engine::UiObject> SupportButton;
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
