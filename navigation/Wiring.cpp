#include "navigation/Wiring.h"

#include "dialogs/RateAppDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/StoreRateAppDialog.h"
#include "navigation/NavigationManager.h"

namespace Quorlane::Manager {

namespace {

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

}  // namespace Quorlane::Manager
