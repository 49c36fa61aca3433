#include "navigation/NavigationManager.h"

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "dialogs/ExtraWordsDialog.h"
#include "dialogs/RateAppDialog.h"
#include "dialogs/StoreRateAppDialog.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Handle.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "flow/NotificationManager.h"
#include "navigation/SaveFailedDialog.h"
#include "persistence/GameStateManager.h"
#include "playfield/LevelCompleteDialog.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/SupportUtility.h"
#include "services/Switch.h"

namespace Quorlane::Manager {

using Assets::Libraries::Utility::SupportUtility;
using Assets::Scripts::Manager::AudioManager;
using Libraries::AdsManager;
using Libraries::AnalyticsManager;
using Libraries::Animation::UIAnimation;
using Libraries::Extensions::UiObjectExtensions;

namespace {

// Shared by every close: fixed functions, so no close keeps anything of its caller alive.
// The fade can end in the frame before the slide's last step (a deactivated object's tweens
// stop), so the dialog is put where the slide ends.
void DeactivateDialog(Engine::UiObject& dialog) {
  UiObjectExtensions::SetAnchoredY(dialog, -NavigationManager::DialogSlideDistance);
  dialog.SetActive(false);
}

void DeactivateOverlay(Engine::UiObject& overlay) {
  overlay.SetActive(false);
}

}  // namespace

// In the first frame, not at creation: a save that failed while the game started can
// then be told over the screen the player sees first.
void NavigationManager::OnFirstFrame() {
  if (GameStateManager* state = GameStateManager::Instance) {
    state->SetSaveFailureAction([](const std::string& cause) {
      if (NavigationManager* navigation = NavigationManager::Instance)
        navigation->ShowSaveFailedDialog(cause);
    });
  }
}

void NavigationManager::OnDestroy() {
  if (Instance != this)
    return;
  if (GameStateManager* state = GameStateManager::Instance)
    state->SetSaveFailureAction({});
}

void NavigationManager::PlayButtonPressed() {
  if (HomeScreen)
    HomeScreen->HideHomeScreen();
  if (GameScreen)
    GameScreen->LoadGame();
}

void NavigationManager::BackButtonPressed() {
  Engine::FireAndForget(BackButtonPressedAsync());
}

Engine::Task<void> NavigationManager::BackButtonPressedAsync() {
  co_await BindTask();
  if (GameScreen)
    co_await GameScreen->Hide();
  if (HomeScreen)
    HomeScreen->ShowHomeScreen();
}

void NavigationManager::ShowExtraWordsDialog() {
  if (!ExtraWordsDialog)
    return;
  if (GameScreen)
    ExtraWordsDialog->SetWords(GameScreen->GetExtraWords());
  ShowDialog(ExtraWordsDialog->Object());
}

void NavigationManager::HideExtraWordsDialog() {
  if (ExtraWordsDialog)
    HideDialog(ExtraWordsDialog->Object());
}

void NavigationManager::ShowSettingsDialog() {
  if (SettingsDialog)
    ShowDialog(*SettingsDialog);
}

void NavigationManager::HideSettingsDialog() {
  if (SettingsDialog)
    HideDialog(*SettingsDialog);
}

void NavigationManager::ShowFreeCoinsDialog() {
  const AdsManager* ads = AdsManager::Instance;
  if (!FreeCoinsDialog || !ads || !ads->IsVideoAdAvailable())
    return;
  ShowDialog(*FreeCoinsDialog);
}

void NavigationManager::ShowWelcomeBackDialog() {
  if (WelcomeBackDialog)
    ShowDialog(*WelcomeBackDialog);
}

void NavigationManager::HideWelcomeBackDialog() {
  if (WelcomeBackDialog)
    HideDialog(*WelcomeBackDialog);
}

void NavigationManager::ShowLevelCompleteDialog(const std::shared_ptr<Model::UX::UXLevel>& level) {
  if (!LevelCompleteDialog)
    return;
  LevelCompleteDialog->Initialize(level);
  ShowDialog(LevelCompleteDialog->Object());
}

void NavigationManager::HideLevelCompleteDialog() {
  if (LevelCompleteDialog)
    HideDialog(LevelCompleteDialog->Object());
}

void NavigationManager::ShowRateAppDialog() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogEvent("rate_app_dialog");
  if (!RateAppDialog)
    return;
  if (auto* dialog = RateAppDialog->GetComponent<UX::Dialog::RateAppDialog>())
    dialog->Initialize();
  ShowDialog(*RateAppDialog);
}

void NavigationManager::HideRateAppDialog() {
  if (RateAppDialog)
    HideDialog(*RateAppDialog);
}

void NavigationManager::ShowStoreRateAppDialog() {
  if (!StoreRateAppDialog)
    return;
  if (auto* dialog =
          StoreRateAppDialog->GetComponent<Assets::Scripts::UX::Dialog::StoreRateAppDialog>())
    dialog->Initialize();
  ShowDialog(*StoreRateAppDialog);
}

void NavigationManager::HideStoreRateAppDialog() {
  if (StoreRateAppDialog)
    HideDialog(*StoreRateAppDialog);
}

void NavigationManager::ShowSaveFailedDialog(const std::string& cause) {
  if (!SaveFailedDialog)
    return;
  SaveFailedDialog->Initialize(cause);
  ShowDialog(SaveFailedDialog->Object());
}

void NavigationManager::HideSaveFailedDialog() {
  if (SaveFailedDialog)
    HideDialog(SaveFailedDialog->Object());
}

void NavigationManager::HideFreeCoinsDialog() {
  if (FreeCoinsDialog)
    HideDialog(*FreeCoinsDialog);
}

void NavigationManager::SoundToggled(UX::Switch& toggle) {
  GameStateManager::Instance->Settings.Sound = toggle.State;
  GameStateManager::Instance->SaveSettings();
}

void NavigationManager::MusicToggled(UX::Switch& toggle) {
  const bool state = toggle.State;
  GameStateManager::Instance->Settings.Music = state;
  GameStateManager::Instance->SaveSettings();
  if (AudioManager* audio = AudioManager::Instance)
    audio->UpdateMusic(state);
}

void NavigationManager::NotificationsToggled(UX::Switch& toggle) {
  const bool state = toggle.State;
  GameStateManager::Instance->Settings.Notifications = state;
  // Switching on schedules nothing here: the next level load rebuilds the reminders.
  if (!state) {
    if (NotificationManager* notifications = NotificationManager::Instance)
      notifications->ClearAllNotifications();
  }
  GameStateManager::Instance->SaveSettings();
}

void NavigationManager::SupportClicked() {
  SupportUtility::PromptSupport(SupportSubject);
}

void NavigationManager::ShowDialog(Engine::UiObject& dialog) {
  if (AudioManager* audio = AudioManager::Instance)
    audio->PlaySlideIn();
  dialog.SetActive(true);
  ShowOverlay();
  UIAnimation::FadeIn(dialog, 1.0f, DialogAnimationDuration);
  UiObjectExtensions::SetAnchoredY(dialog, -DialogSlideDistance);
  UIAnimation::PositionY(UiObjectExtensions::GetLayoutRect(dialog), 0.0f, DialogAnimationDuration)
      .Play();
}

void NavigationManager::HideDialog(Engine::UiObject& dialog) {
  if (AudioManager* audio = AudioManager::Instance)
    audio->PlaySlideOut();
  HideOverlay();
  UIAnimation::FadeOut(dialog, 1.0f, DialogAnimationDuration, DeactivateDialog);
  UIAnimation::PositionY(UiObjectExtensions::GetLayoutRect(dialog), -DialogSlideDistance,
                         DialogAnimationDuration)
      .Play();
}

void NavigationManager::ShowOverlay() {
  if (!Overlay)
    return;
  Overlay->SetActive(true);
  UIAnimation::FadeIn(*Overlay, OverlayAlpha, DialogAnimationDuration);
}

void NavigationManager::HideOverlay() {
  if (Overlay)
    UIAnimation::FadeOut(*Overlay, OverlayAlpha, DialogAnimationDuration, DeactivateOverlay);
}

}  // namespace Quorlane::Manager
