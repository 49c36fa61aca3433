#pragma once

#include <memory>
#include <string>

#include "dialogs/ExtraWordsDialog.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "engine/ui/UiObject.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "model/UXLevel.h"
#include "navigation/SaveFailedDialog.h"
#include "playfield/LevelCompleteDialog.h"

namespace Quorlane::UX {
class Switch;
}  // namespace Quorlane::UX

namespace Quorlane::Manager {

// Moves the player between the home screen and the game screen, and opens and closes
// every dialog the same way: the dialog slides up 60 units from anchored y -60 to 0 while
// it fades in, over one shared overlay that fades to 0.3; closing runs the same animation
// backwards and deactivates the dialog and the overlay when their fades end. Which dialogs
// are open is simply which dialog objects are active. It also holds the handlers of the
// settings dialog's switches and support button.
class NavigationManager final : public Engine::SingleInstanceComponent<NavigationManager> {
 public:
  static constexpr float OverlayAlpha = 0.3f;
  static constexpr float DialogAnimationDuration = 0.2f;
  static constexpr float DialogSlideDistance = 60.0f;
  static constexpr const char* SupportSubject = "Glimmerhop Support";

  Engine::Handle<UX::Screen::HomeScreen> HomeScreen;
  Engine::Handle<UX::Screen::GameScreen> GameScreen;
  Engine::Handle<Engine::UiObject> Overlay;
  Engine::Handle<Engine::UiObject> SettingsDialog;
  Engine::Handle<UX::Dialog::ExtraWordsDialog> ExtraWordsDialog;
  Engine::Handle<UX::Dialog::LevelCompleteDialog> LevelCompleteDialog;
  // The star-rating dialog's object; its RateAppDialog component, when it has one, is reset
  // before each showing. An object keeps hand-built test scenes free of the rating flow.
  Engine::Handle<Engine::UiObject> RateAppDialog;
  Engine::Handle<Engine::UiObject> WelcomeBackDialog;
  Engine::Handle<Engine::UiObject> StoreRateAppDialog;
  Engine::Handle<Engine::UiObject> FreeCoinsDialog;
  Engine::Handle<UX::Dialog::SaveFailedDialog> SaveFailedDialog;

  void PlayButtonPressed();
  // Returns at once; the home screen comes back once the game screen's hide has ended.
  void BackButtonPressed();
  // Fills the list with the current level's extra words first.
  void ShowExtraWordsDialog();
  void HideExtraWordsDialog();
  void ShowSettingsDialog();
  void HideSettingsDialog();
  // Only while the rewarded video exists and reports itself loaded; otherwise nothing at
  // all happens: no sound, no overlay.
  void ShowFreeCoinsDialog();
  void HideFreeCoinsDialog();
  void ShowWelcomeBackDialog();
  void HideWelcomeBackDialog();
  // `level` is the level just solved; `extraWordCoins` what its extra words paid.
  void ShowLevelCompleteDialog(const std::shared_ptr<Model::UX::UXLevel>& level,
                               int extraWordCoins = 0);
  void HideLevelCompleteDialog();
  void ShowRateAppDialog();
  void HideRateAppDialog();
  void ShowStoreRateAppDialog();
  void HideStoreRateAppDialog();
  // Opened by the saved state, once for each reason saves cannot succeed.
  void ShowSaveFailedDialog(const std::string& cause);
  void HideSaveFailedDialog();

  // Settings handlers: each writes the switch's new State into the saved settings and
  // saves. Music changes the volume at once; notifications off cancels every reminder.
  void SoundToggled(UX::Switch& toggle);
  void MusicToggled(UX::Switch& toggle);
  void NotificationsToggled(UX::Switch& toggle);
  void SupportClicked();

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<NavigationManager>(*this);
  }

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void ShowDialog(Engine::UiObject& dialog);
  void HideDialog(Engine::UiObject& dialog);
  void ShowOverlay();
  void HideOverlay();
  Engine::Task<void> BackButtonPressedAsync();
};

}  // namespace Quorlane::Manager
