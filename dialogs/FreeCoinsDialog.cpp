/*
 * Ties the watch button to the game manager. The manager is looked up at each press, so a press
 * while there is none does nothing.
 */
#include "dialogs/FreeCoinsDialog.h"

#include "engine/ui/Button.h"
#include "flow/GameManager.h"

namespace Quorlane::UX::Dialog {

void FreeCoinsDialog::OnCreate() {
  Engine::UiObject* watch = WatchButton.Get();
  auto* button = watch ? watch->GetComponent<Engine::Button>() : nullptr;
  if (!button)
    return;
  // Cleared first, so that one press asks for one video.
  button->RemoveAllPressActions();
  button->AddPressAction([] {
    if (Manager::GameManager* coins = Manager::GameManager::Instance)
      coins->ShowVideoAdFromDialog();
  });
}

void FreeCoinsDialog::RemapReferences(const Engine::CloneMap& map) {
  WatchButton = map.Remap(WatchButton);
}

}  // namespace Quorlane::UX::Dialog
