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
  if (Engine::UiObject* play = PlayButton.Get())
    play->SetActive(false);
  if (Engine::UiObject* logo = Logo.Get())
    logo->SetActive(false);
}

void HomeScreen::ShowHomeScreen() {
  if (Engine::UiObject* play = PlayButton.Get())
    play->SetActive(true);
  if (Engine::UiObject* logo = Logo.Get())
    logo->SetActive(true);
}

void HomeScreen::RemapReferences(const Engine::CloneMap& map) {
  PlayButton = map.Remap(PlayButton);
  ThemesButton = map.Remap(ThemesButton);
  Logo = map.Remap(Logo);
}

}  // namespace Quorlane::UX::Screen
