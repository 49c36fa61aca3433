/*
 * Words the warning about failed saves and wires the button that closes it. Closing goes through
 * the navigation manager, not straight to the object, so the dialog and the overlay fade out
 * together.
 */
#include "navigation/SaveFailedDialog.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "navigation/NavigationManager.h"

namespace Quorlane::UX::Dialog {

// The full stop after the cause is added here, so a cause is passed without one: "the disk is
// full" gives "Your progress cannot be saved: the disk is full."
std::string SaveFailedDialog::Message(std::string_view cause) {
  return fmt::format(
      "Your progress cannot be saved: {}.\n\nYou can play on, but what you play now is lost "
      "when the game closes, unless saving works again before then.",
      cause);
}

void SaveFailedDialog::Initialize(std::string_view cause) {
  // The text element wraps it to the panel: a cause may name a long path.
  if (Engine::TextElement* messageText = MessageText.Get())
    messageText->SetText(Message(cause));
}

void SaveFailedDialog::OnCreate() {
  Engine::UiObject* closeButton = CloseButton.Get();
  auto* button = closeButton ? closeButton->GetComponent<Engine::Button>() : nullptr;
  if (!button)
    return;
  // Clearing first leaves one action on the button, so a press closes the dialog once.
  button->RemoveAllPressActions();
  button->AddPressAction([] {
    if (Manager::NavigationManager* navigation = Manager::NavigationManager::Instance)
      navigation->HideSaveFailedDialog();
  });
}

void SaveFailedDialog::RemapReferences(const Engine::CloneMap& map) {
  MessageText = map.Remap(MessageText);
  CloseButton = map.Remap(CloseButton);
}

}  // namespace Quorlane::UX::Dialog
