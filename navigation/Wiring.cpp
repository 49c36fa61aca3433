/*
 * Connects the callbacks that dialogs, screens and the coin manager expose to methods of the
 * navigation manager, so those components can ask for a dialog to open or close without holding
 * the manager. WireScene is the entry point: it walks the parts of a scene and passes each one
 * present to its overload, which fills the callbacks through Step. Parts whose callbacks lead into
 * the game flow go to WireToFlow instead, and the level complete dialog goes to both.
 */
#include "navigation/Wiring.h"

#include "dialogs/RateAppDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/StoreRateAppDialog.h"
#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "flow/Wiring.h"
#include "navigation/NavigationManager.h"
#include "playfield/LevelCompleteDialog.h"

namespace Quorlane::Manager {

namespace {

// The lambda captures just the member pointer and reads Instance on each call, so with no manager
// alive the call does nothing. Args come from the method's own signature: a step taking a bool
// yields a callable taking a bool.
template <typename... Args>
auto Step(void (NavigationManager::*step)(Args...)) {
  return [step](Args... args) {
    if (NavigationManager* navigation = NavigationManager::Instance)
      (navigation->*step)(args...);
  };
}

}  // namespace

void WireToNavigation(UX::Dialog::RateAppDialog& dialog) {
  dialog.Close = Step(&NavigationManager::HideRateAppDialog);
  dialog.OpenStorePrompt = Step(&NavigationManager::ShowStoreRateAppDialog);
}

void WireToNavigation(Assets::Scripts::UX::Dialog::StoreRateAppDialog& dialog) {
  dialog.Close = Step(&NavigationManager::HideStoreRateAppDialog);
}

void WireToNavigation(UX::Dialog::SettingsDialog& dialog) {
  dialog.MusicToggled = Step(&NavigationManager::MusicToggled);
  dialog.NotificationsToggled = Step(&NavigationManager::NotificationsToggled);
  dialog.SoundToggled = Step(&NavigationManager::SoundToggled);
  dialog.SupportClicked = Step(&NavigationManager::SupportClicked);
}

void WireToNavigation(UX::Dialog::LevelCompleteDialog& dialog) {
  dialog.Close = Step(&NavigationManager::HideLevelCompleteDialog);
}

void WireToNavigation(GameManager& coins) {
  coins.OpenFreeCoinsDialog = Step(&NavigationManager::ShowFreeCoinsDialog);
  coins.CloseFreeCoinsDialog = Step(&NavigationManager::HideFreeCoinsDialog);
  // The store dialog's own Close leads to this same step, so either side can hide it.
  coins.CloseStoreRateAppDialog = Step(&NavigationManager::HideStoreRateAppDialog);
}

void WireToNavigation(UX::Screen::GameScreen& screen) {
  screen.OpenLevelCompleteDialog = Step(&NavigationManager::ShowLevelCompleteDialog);
  screen.OpenRateAppDialog = Step(&NavigationManager::ShowRateAppDialog);
}

void WireToNavigation(UX::Screen::HomeScreen& screen) {
  screen.OpenWelcomeBackDialog = Step(&NavigationManager::ShowWelcomeBackDialog);
}

void WireScene(const WiredParts& parts) {
  if (parts.rateAppDialog)
    WireToNavigation(*parts.rateAppDialog);
  if (parts.storeRateAppDialog)
    WireToNavigation(*parts.storeRateAppDialog);
  if (parts.settingsDialog)
    WireToNavigation(*parts.settingsDialog);
  if (parts.coins)
    WireToNavigation(*parts.coins);
  if (parts.gameScreen)
    WireToNavigation(*parts.gameScreen);
  if (parts.homeScreen)
    WireToNavigation(*parts.homeScreen);
  // Navigation supplies Close and the flow wiring the rest, so this dialog needs both calls.
  if (parts.levelCompleteDialog) {
    WireToNavigation(*parts.levelCompleteDialog);
    WireToFlow(*parts.levelCompleteDialog);
  }
  if (parts.buttons)
    WireToFlow(*parts.buttons);
  if (parts.tiles)
    WireToFlow(*parts.tiles);
  if (parts.wheel)
    WireToFlow(*parts.wheel);
}

}  // namespace Quorlane::Manager
