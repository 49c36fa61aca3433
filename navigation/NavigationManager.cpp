#include "navigation/NavigationManager.h"

#include "animation/UIAnimation.h"
#include "animation/UiObjectExtensions.h"
#include "engine/FireAndForget.h"
#include "engine/Handle.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "playfield/LevelCompleteDialog.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"

namespace Quorlane::Manager {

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

NavigationManager* NavigationManager::Instance = nullptr;

void NavigationManager::OnCreate() {
  Instance = this;
}

void NavigationManager::OnDestroy() {
  if (Instance == this)
    Instance = nullptr;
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
  Engine::Handle<NavigationManager> self(this);
  if (GameScreen)
    co_await GameScreen->Hide();
  if (NavigationManager* navigation = self.Get(); navigation && navigation->HomeScreen)
    navigation->HomeScreen->ShowHomeScreen();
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
  if (RateAppDialog)
    ShowDialog(*RateAppDialog);
}

void NavigationManager::HideRateAppDialog() {
  if (RateAppDialog)
    HideDialog(*RateAppDialog);
}

void NavigationManager::ShowStoreRateAppDialog() {
  if (StoreRateAppDialog)
    ShowDialog(*StoreRateAppDialog);
}

void NavigationManager::HideStoreRateAppDialog() {
  if (StoreRateAppDialog)
    HideDialog(*StoreRateAppDialog);
}

void NavigationManager::HideFreeCoinsDialog() {
  if (FreeCoinsDialog)
    HideDialog(*FreeCoinsDialog);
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
