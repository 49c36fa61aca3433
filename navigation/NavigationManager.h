#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/UiObject.h"
#include "model/UXLevel.h"

namespace Quorlane::UX::Screen {
class GameScreen;
class HomeScreen;
}  // namespace Quorlane::UX::Screen

namespace Quorlane::UX::Dialog {
class LevelCompleteDialog;
}  // namespace Quorlane::UX::Dialog

namespace Quorlane::Manager {

// Moves the player between the home screen and the game screen, and opens and closes
// every dialog the same way: the dialog slides up 60 units from anchored y -60 to 0 while
// it fades in, over one shared overlay that fades to 0.3; closing runs the same animation
// backwards and deactivates the dialog and the overlay when their fades end. Which dialogs
// are open is simply which dialog objects are active.
class NavigationManager final : public Engine::Component {
 public:
  static constexpr float OverlayAlpha = 0.3f;
  static constexpr float DialogAnimationDuration = 0.2f;
  static constexpr float DialogSlideDistance = 60.0f;

  UX::Screen::HomeScreen* HomeScreen = nullptr;
  UX::Screen::GameScreen* GameScreen = nullptr;
  Engine::UiObject* Overlay = nullptr;
  Engine::UiObject* SettingsDialog = nullptr;
  UX::Dialog::LevelCompleteDialog* LevelCompleteDialog = nullptr;
  // The star-rating dialog's object. Its component comes with the rating flow; until then
  // the dialog is shown without being reset first (see InitializeRateAppDialog).
  Engine::UiObject* RateAppDialog = nullptr;
  Engine::UiObject* WelcomeBackDialog = nullptr;
  Engine::UiObject* StoreRateAppDialog = nullptr;
  Engine::UiObject* FreeCoinsDialog = nullptr;

  static NavigationManager* Instance;

  void PlayButtonPressed();
  // Returns at once; the home screen comes back once the game screen's hide has ended.
  void BackButtonPressed();
  void ShowWelcomeBackDialog();
  void HideWelcomeBackDialog();
  // `level` is the level just solved.
  void ShowLevelCompleteDialog(const std::shared_ptr<Model::UX::UXLevel>& level);
  void HideLevelCompleteDialog();
  void ShowRateAppDialog();
  void HideRateAppDialog();
  void HideStoreRateAppDialog();
  void HideFreeCoinsDialog();

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<NavigationManager>(*this);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ShowDialog(Engine::UiObject& dialog);
  void HideDialog(Engine::UiObject& dialog);
  void ShowOverlay();
  void HideOverlay();
  // Seam for the rating flow: resets the star dialog before each showing once its
  // component exists. Does nothing today.
  void InitializeRateAppDialog();
  Engine::Task<void> BackButtonPressedAsync();
};

}  // namespace Quorlane::Manager
