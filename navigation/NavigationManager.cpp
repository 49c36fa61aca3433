/*
 * Moves the player between the two screens and runs the dialogs through one shared way of opening
 * and closing. A Show method fills its dialog where it has content, then passes its object to
 * ShowDialog, which activates it and starts the fade and the slide. A Hide method goes through
 * HideDialog, whose fades end in the two callbacks that deactivate the dialog and the overlay.
 * Targets are looked up through handles on each call, and an empty handle skips its step. From the
 * first frame until it is destroyed, the current instance also receives the saved state's reports
 * of failed saves.
 */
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
  // With a slide distance of 60 this is y -60, the same place ShowDialog starts from.
  UiObjectExtensions::SetAnchoredY(dialog, -NavigationManager::DialogSlideDistance);
  dialog.SetActive(false);
}

// The overlay fades without sliding, so it has no position to settle, only its active state.
void DeactivateOverlay(Engine::UiObject& overlay) {
  overlay.SetActive(false);
}

}  // namespace

// In the first frame, not at creation: a save that failed while the game started can
// then be told over the screen the player sees first.
void NavigationManager::OnFirstFrame() {
  if (GameStateManager* state = GameStateManager::Instance) {
    // The action captures nothing and looks the manager up when it runs, so it holds no pointer
    // that could outlive this object.
    state->SetSaveFailureAction([](const std::string& cause) {
      if (NavigationManager* navigation = NavigationManager::Instance)
        navigation->ShowSaveFailedDialog(cause);
    });
  }
}

void NavigationManager::OnDestroy() {
  // A manager that is not the current instance must leave the action alone, or its end would
  // silence the reports meant for the current one.
  if (Instance != this)
    return;
  if (GameStateManager* state = GameStateManager::Instance)
    state->SetSaveFailureAction({});
}

// The level load is called as soon as HideHomeScreen returns; unlike the way back, nothing is
// awaited between the two screens.
void NavigationManager::PlayButtonPressed() {
  if (UX::Screen::HomeScreen* home = HomeScreen.Get())
    home->HideHomeScreen();
  if (UX::Screen::GameScreen* game = GameScreen.Get())
    game->LoadGame();
}

void NavigationManager::BackButtonPressed() {
  // The press handler returns void and cannot await, so the waiting is done in a task of its own.
  Engine::FireAndForget(BackButtonPressedAsync());
}

Engine::Task<void> NavigationManager::BackButtonPressedAsync() {
  // Ties the task to this component, so that it does not go on reading the handles after the
  // manager is gone.
  co_await BindTask();
  if (UX::Screen::GameScreen* game = GameScreen.Get())
    co_await game->Hide();
  // Looked up only after the wait, because the home screen may have gone while the game screen was
  // hiding. Without a game screen there is no wait and the home screen is shown at once.
  if (UX::Screen::HomeScreen* home = HomeScreen.Get())
    home->ShowHomeScreen();
}

void NavigationManager::ShowExtraWordsDialog() {
  UX::Dialog::ExtraWordsDialog* dialog = ExtraWordsDialog.Get();
  if (!dialog)
    return;
  // Without a game screen the dialog still opens, with whatever words it already holds.
  if (const UX::Screen::GameScreen* game = GameScreen.Get())
    dialog->SetWords(game->GetExtraWords());
  ShowDialog(dialog->Object());
}

void NavigationManager::HideExtraWordsDialog() {
  if (UX::Dialog::ExtraWordsDialog* dialog = ExtraWordsDialog.Get())
    HideDialog(dialog->Object());
}

void NavigationManager::ShowSettingsDialog() {
  if (Engine::UiObject* dialog = SettingsDialog.Get())
    ShowDialog(*dialog);
}

void NavigationManager::HideSettingsDialog() {
  if (Engine::UiObject* dialog = SettingsDialog.Get())
    HideDialog(*dialog);
}

void NavigationManager::ShowFreeCoinsDialog() {
  const AdsManager* ads = AdsManager::Instance;
  Engine::UiObject* dialog = FreeCoinsDialog.Get();
  // All the conditions are tested before ShowDialog, because that call starts the sound and the
  // overlay at once and nothing later would take them back.
  if (!dialog || !ads || !ads->IsVideoAdAvailable())
    return;
  ShowDialog(*dialog);
}

void NavigationManager::ShowWelcomeBackDialog() {
  if (Engine::UiObject* dialog = WelcomeBackDialog.Get())
    ShowDialog(*dialog);
}

void NavigationManager::HideWelcomeBackDialog() {
  if (Engine::UiObject* dialog = WelcomeBackDialog.Get())
    HideDialog(*dialog);
}

void NavigationManager::ShowLevelCompleteDialog(const std::shared_ptr<Model::UX::UXLevel>& level,
                                                int extraWordCoins) {
  UX::Dialog::LevelCompleteDialog* dialog = LevelCompleteDialog.Get();
  if (!dialog)
    return;
  // The level is set before ShowDialog activates the dialog, so the player does not see the
  // previous level's result first.
  dialog->Initialize(level, extraWordCoins);
  ShowDialog(dialog->Object());
}

void NavigationManager::HideLevelCompleteDialog() {
  if (UX::Dialog::LevelCompleteDialog* dialog = LevelCompleteDialog.Get())
    HideDialog(dialog->Object());
}

void NavigationManager::ShowRateAppDialog() {
  // Logged before the dialog is looked up, so the event counts requests to show it, even when the
  // handle is empty.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance)
    analytics->LogEvent("rate_app_dialog");
  Engine::UiObject* object = RateAppDialog.Get();
  if (!object)
    return;
  if (auto* dialog = object->GetComponent<UX::Dialog::RateAppDialog>())
    dialog->Initialize();
  ShowDialog(*object);
}

void NavigationManager::HideRateAppDialog() {
  if (Engine::UiObject* dialog = RateAppDialog.Get())
    HideDialog(*dialog);
}

void NavigationManager::ShowStoreRateAppDialog() {
  Engine::UiObject* object = StoreRateAppDialog.Get();
  if (!object)
    return;
  // As with the star-rating dialog the component is optional: an object without it is shown as it
  // is.
  if (auto* dialog = object->GetComponent<Assets::Scripts::UX::Dialog::StoreRateAppDialog>())
    dialog->Initialize();
  ShowDialog(*object);
}

void NavigationManager::HideStoreRateAppDialog() {
  if (Engine::UiObject* dialog = StoreRateAppDialog.Get())
    HideDialog(*dialog);
}

void NavigationManager::ShowSaveFailedDialog(const std::string& cause) {
  UX::Dialog::SaveFailedDialog* dialog = SaveFailedDialog.Get();
  if (!dialog)
    return;
  // Each call replaces the text, so the dialog tells the latest cause and keeps no list of earlier
  // ones.
  dialog->Initialize(cause);
  ShowDialog(dialog->Object());
}

void NavigationManager::HideSaveFailedDialog() {
  if (UX::Dialog::SaveFailedDialog* dialog = SaveFailedDialog.Get())
    HideDialog(dialog->Object());
}

void NavigationManager::HideFreeCoinsDialog() {
  if (Engine::UiObject* dialog = FreeCoinsDialog.Get())
    HideDialog(*dialog);
}

// The choice is only stored and saved; unlike for music, the AudioManager is not told.
void NavigationManager::SoundToggled(UX::Switch& toggle) {
  GameStateManager::Instance->Settings.Sound = toggle.State;
  GameStateManager::Instance->SaveSettings();
}

void NavigationManager::MusicToggled(UX::Switch& toggle) {
  const bool state = toggle.State;
  GameStateManager::Instance->Settings.Music = state;
  GameStateManager::Instance->SaveSettings();
  // Comes after the save, so the choice is kept even when there is no AudioManager to apply it.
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
  // Reached for both states: the save does not depend on whether a NotificationManager was there
  // to clear the reminders.
  GameStateManager::Instance->SaveSettings();
}

void NavigationManager::SupportClicked() {
  SupportUtility::PromptSupport(SupportSubject);
}

// Fade and slide run together for 0.2 seconds and neither is awaited, so the method returns while
// the dialog is still moving. Content must therefore be set before the call.
void NavigationManager::ShowDialog(Engine::UiObject& dialog) {
  if (AudioManager* audio = AudioManager::Instance)
    audio->PlaySlideIn();
  // Must come before the animations, because the tweens of a deactivated object stop.
  dialog.SetActive(true);
  ShowOverlay();
  UIAnimation::FadeIn(dialog, 1.0f, DialogAnimationDuration);
  // The slide moves the dialog from where it stands to 0, so it is put at -60 first; a dialog
  // already at 0 would only fade in.
  UiObjectExtensions::SetAnchoredY(dialog, -DialogSlideDistance);
  UIAnimation::PositionY(UiObjectExtensions::GetLayoutRect(dialog), 0.0f, DialogAnimationDuration)
      .Play();
}

void NavigationManager::HideDialog(Engine::UiObject& dialog) {
  if (AudioManager* audio = AudioManager::Instance)
    audio->PlaySlideOut();
  HideOverlay();
  // The dialog stays active while it fades and slides; only the callback at the fade's end
  // switches it off. Deactivating it here would cut both animations short.
  UIAnimation::FadeOut(dialog, 1.0f, DialogAnimationDuration, DeactivateDialog);
  UIAnimation::PositionY(UiObjectExtensions::GetLayoutRect(dialog), -DialogSlideDistance,
                         DialogAnimationDuration)
      .Play();
}

void NavigationManager::ShowOverlay() {
  Engine::UiObject* overlay = Overlay.Get();
  if (!overlay)
    return;
  overlay->SetActive(true);
  // The alpha is where the fade ends: 0.3 here against 1 for a dialog, so the screen behind stays
  // visible through the overlay.
  UIAnimation::FadeIn(*overlay, OverlayAlpha, DialogAnimationDuration);
}

void NavigationManager::HideOverlay() {
  // Fades from the same 0.3 at which ShowOverlay ends, so the overlay does not darken before it
  // goes.
  if (Engine::UiObject* overlay = Overlay.Get())
    UIAnimation::FadeOut(*overlay, OverlayAlpha, DialogAnimationDuration, DeactivateOverlay);
}

// Clone copies the handles as they are, so they still name the original's objects; the map turns
// each into its counterpart among the cloned ones. A handle added to the class needs a line here
// too, or the clone would go on driving the original's dialog.
void NavigationManager::RemapReferences(const Engine::CloneMap& map) {
  HomeScreen = map.Remap(HomeScreen);
  GameScreen = map.Remap(GameScreen);
  Overlay = map.Remap(Overlay);
  SettingsDialog = map.Remap(SettingsDialog);
  ExtraWordsDialog = map.Remap(ExtraWordsDialog);
  LevelCompleteDialog = map.Remap(LevelCompleteDialog);
  RateAppDialog = map.Remap(RateAppDialog);
  WelcomeBackDialog = map.Remap(WelcomeBackDialog);
  StoreRateAppDialog = map.Remap(StoreRateAppDialog);
  FreeCoinsDialog = map.Remap(FreeCoinsDialog);
  SaveFailedDialog = map.Remap(SaveFailedDialog);
}

}  // namespace Quorlane::Manager
