/*
 * Links three switches and a support button to handlers that are set on the dialog from outside.
 * OnCreate puts a listener on each control, which holds a handle to the dialog and looks up its
 * handler only when used; OnFirstFrame gives the switches their saved states. A missing control is
 * passed over.
 */
#include "dialogs/SettingsDialog.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "persistence/GameStateManager.h"

namespace Quorlane::UX::Dialog {

namespace {

using Handler = std::function<void(UX::Switch&)> SettingsDialog::*;

// The handler is read from the dialog at each flip, so one set after creation still counts.
void Bind(UX::Switch* toggle, Engine::Handle<SettingsDialog> self, Handler handler) {
  if (!toggle)
    return;
  toggle->OnSwitch.RemoveAllListeners();
  toggle->OnSwitch.AddListener([self, handler](UX::Switch& flipped) {
    // The handler is a pointer to a member, so dialog->*handler picks the field out of the living
    // dialog and one Bind serves all three switches. The field is tested first because calling an
    // empty std::function throws.
    if (SettingsDialog* dialog = self.Get(); dialog && dialog->*handler)
      (dialog->*handler)(flipped);
  });
}

}  // namespace

void SettingsDialog::OnCreate() {
  Engine::Handle<SettingsDialog> self(this);
  Bind(Music.Get(), self, &SettingsDialog::MusicToggled);
  Bind(Notifications.Get(), self, &SettingsDialog::NotificationsToggled);
  Bind(Sound.Get(), self, &SettingsDialog::SoundToggled);
  Engine::UiObject* support = SupportButton.Get();
  if (auto* button = support ? support->GetComponent<Engine::Button>() : nullptr) {
    button->RemoveAllPressActions();
    button->AddPressAction([self] {
      if (SettingsDialog* dialog = self.Get(); dialog && dialog->SupportClicked)
        dialog->SupportClicked();
    });
  }
}

void SettingsDialog::OnFirstFrame() {
  const Manager::GameStateManager* state = Manager::GameStateManager::Instance;
  // Without a game state the switches stay as they are.
  if (!state)
    return;
  if (UX::Switch* music = Music.Get())
    music->Initialize(state->Settings.Music);
  if (UX::Switch* notifications = Notifications.Get())
    notifications->Initialize(state->Settings.Notifications);
  if (UX::Switch* sound = Sound.Get())
    sound->Initialize(state->Settings.Sound);
}

// Clone copies the handles as they are, so they are translated here to the clone's own controls.
void SettingsDialog::RemapReferences(const Engine::CloneMap& map) {
  Music = map.Remap(Music);
  Notifications = map.Remap(Notifications);
  Sound = map.Remap(Sound);
  SupportButton = map.Remap(SupportButton);
}

}  // namespace Quorlane::UX::Dialog
