#include "flow/HomeScreen.h"

#include "persistence/GameStateManager.h"

namespace Quorlane::UX::Screen {

// Once per run: coming back to the home screen later does not offer the gift again.
void HomeScreen::OnFirstFrame() {
  if (!Manager::GameStateManager::Instance->Settings.IsEligibleForDailyReward())
    return;
  if (OpenWelcomeBackDialog)
    OpenWelcomeBackDialog();
}

void HomeScreen::HideHomeScreen() {
  if (PlayButton)
    PlayButton->SetActive(false);
  if (Logo)
    Logo->SetActive(false);
}

void HomeScreen::ShowHomeScreen() {
  if (PlayButton)
    PlayButton->SetActive(true);
  if (Logo)
    Logo->SetActive(true);
}

}  // namespace Quorlane::UX::Screen
