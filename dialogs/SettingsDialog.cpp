#include "dialogs/SettingsDialog.h"

#include "engine/Button.h"
#include "navigation/NavigationManager.h"
#include "persistence/GameStateManager.h"

namespace Quorlane::UX::Dialog {

using Manager::NavigationManager;

namespace {

void Bind(UX::Switch* toggle, void (NavigationManager::*handler)(UX::Switch&)) {
  if (!toggle)
    return;
  toggle->OnSwitch.RemoveAllListeners();
  // The manager is looked up at each flip: the dialog may well outlive a scene reload.
  toggle->OnSwitch.AddListener([handler](UX::Switch& flipped) {
    if (NavigationManager* navigation = NavigationManager::Instance)
      (navigation->*handler)(flipped);
  });
}

}  // namespace

void SettingsDialog::OnCreate() {
  Bind(Music, &NavigationManager::MusicToggled);
  Bind(Notifications, &NavigationManager::NotificationsToggled);
  Bind(Sound, &NavigationManager::SoundToggled);
  if (auto* button = SupportButton ? SupportButton->GetComponent<Engine::Button>() : nullptr) {
    button->RemoveAllPressActions();
    button->AddPressAction([] {
      if (NavigationManager* navigation = NavigationManager::Instance)
        navigation->SupportClicked();
    });
  }
}

void SettingsDialog::OnFirstFrame() {
  const Manager::GameStateManager* state = Manager::GameStateManager::Instance;
  if (!state)
    return;
  if (Music)
    Music->Initialize(state->Settings.Music);
  if (Notifications)
    Notifications->Initialize(state->Settings.Notifications);
  if (Sound)
    Sound->Initialize(state->Settings.Sound);
}

void SettingsDialog::RemapReferences(const Engine::CloneMap& map) {
  Music = map.Remap(Music);
  Notifications = map.Remap(Notifications);
  Sound = map.Remap(Sound);
  SupportButton = map.Remap(SupportButton);
}

}  // namespace Quorlane::UX::Dialog
