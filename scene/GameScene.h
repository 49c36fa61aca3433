#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "scene/SceneValues.h"
#include "scene/ShapeSprites.h"

namespace Quorlane::Manager {
class BackgroundManager;
class DictionaryManager;
class GameManager;
class GameStateManager;
class LevelManager;
class NavigationManager;
class NotificationManager;
}  // namespace Quorlane::Manager
namespace Quorlane::Libraries {
class AdsManager;
class AnalyticsManager;
class LibrarySettings;
}  // namespace Quorlane::Libraries
namespace Assets::Scripts::Manager {
class AudioManager;
}
namespace Quorlane::UX::Screen {
class GameScreen;
class HomeScreen;
}  // namespace Quorlane::UX::Screen
namespace Quorlane::UX::Component {
class ButtonsComponent;
class CoinCounterComponent;
class LevelNameComponent;
class SelectionComponent;
class TileAreaComponent;
class WheelComponent;
}  // namespace Quorlane::UX::Component
namespace Quorlane::UX::Dialog {
class ExtraWordsDialog;
class FreeCoinsDialog;
class LevelCompleteDialog;
class RateAppDialog;
class SaveFailedDialog;
class SettingsDialog;
class WelcomeBackDialog;
}  // namespace Quorlane::UX::Dialog
namespace Assets::Scripts::UX::Dialog {
class StoreRateAppDialog;
}
namespace Assets::Scripts::Manager {
class RemoteSettingsManager;
}
namespace Assets::Libraries {
class EventManager;
}

namespace Quorlane::Game {

class AdVideoPanel;

// The game's one scene on the 1080 x 1920 portrait canvas: the home screen, the game screen
// with all its components, the templates, the overlay, the dialogs and the managers, every
// reference wired and every scene value set from SceneValues.
//
// Construction reads the catalogue and the saved state, builds the whole tree under an
// inactive root and activates it last, so that every creation step runs over the wired
// tree; the first-frame steps run in the first Step. The platform services must be
// installed first and outlive this object; it owns the engine scene, which goes before
// the managers it refers to.
class GameScene {
 public:
  explicit GameScene(SceneValues values = {});
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  Engine::Scene& GetScene() { return *scene; }
  const SceneValues& Values() const { return values; }

  Manager::LevelManager& Levels() { return *levels; }
  Manager::GameStateManager& State() { return *state; }
  Manager::DictionaryManager& Dictionary() { return *dictionary; }

  // The AudioManager field that plays `clipName` ("Letters[2]" for a letter note), or the
  // clip name itself for a clip no field holds.
  std::string SoundName(std::string_view clipName) const;

  // The root canvas and what the flow tests and the scenario player look at.
  Engine::UiObject* Root = nullptr;
  Engine::UiObject* HomeScreenObject = nullptr;
  Engine::UiObject* GameScreenObject = nullptr;
  Engine::UiObject* Overlay = nullptr;
  // Every dialog object, in draw order.
  std::vector<Engine::UiObject*> Dialogs;

  UX::Screen::HomeScreen* HomeScreen = nullptr;
  UX::Screen::GameScreen* GameScreen = nullptr;
  UX::Component::WheelComponent* Wheel = nullptr;
  UX::Component::TileAreaComponent* TileArea = nullptr;
  UX::Component::SelectionComponent* Selection = nullptr;
  UX::Component::ButtonsComponent* Buttons = nullptr;
  UX::Component::LevelNameComponent* LevelName = nullptr;
  UX::Component::CoinCounterComponent* CoinCounter = nullptr;
  UX::Dialog::LevelCompleteDialog* LevelCompleteDialog = nullptr;
  UX::Dialog::WelcomeBackDialog* WelcomeBackDialog = nullptr;
  UX::Dialog::RateAppDialog* RateAppDialog = nullptr;
  Assets::Scripts::UX::Dialog::StoreRateAppDialog* StoreRateAppDialog = nullptr;
  UX::Dialog::SettingsDialog* SettingsDialog = nullptr;
  UX::Dialog::ExtraWordsDialog* ExtraWordsDialog = nullptr;
  UX::Dialog::FreeCoinsDialog* FreeCoinsDialog = nullptr;
  UX::Dialog::SaveFailedDialog* SaveFailedDialog = nullptr;
  // The desktop's rewarded video, over everything; the app hands it the videos.
  AdVideoPanel* AdVideo = nullptr;
  Manager::NavigationManager* Navigation = nullptr;
  Manager::GameManager* GameManager = nullptr;
  Manager::BackgroundManager* Background = nullptr;
  Manager::NotificationManager* Notifications = nullptr;
  Assets::Scripts::Manager::AudioManager* Audio = nullptr;
  Libraries::AdsManager* Ads = nullptr;
  Libraries::AnalyticsManager* Analytics = nullptr;
  Libraries::LibrarySettings* LibrarySettings = nullptr;
  Assets::Scripts::Manager::RemoteSettingsManager* RemoteSettings = nullptr;
  Assets::Libraries::EventManager* Events = nullptr;

 private:
  struct Sound {
    std::string clip;
    std::string field;
  };

  void Build();
  void BuildManagers(Engine::UiObject& parent);
  void BuildAudio(Engine::UiObject& parent);
  void BuildBackground(Engine::UiObject& parent);
  void BuildHomeScreen(Engine::UiObject& parent);
  void BuildGameScreen(Engine::UiObject& parent, Engine::UiObject& templates);
  void BuildTopBar(Engine::UiObject& parent);
  void BuildHud(Engine::UiObject& parent);
  void BuildLevelCompleteDialog(Engine::UiObject& parent, Engine::UiObject& templates);
  Engine::UiObject& BuildDialog(Engine::UiObject& parent, std::string name, std::string title,
                                Vector2 size);
  Engine::UiObject& AddCloseButton(Engine::UiObject& dialog, std::function<void()> close);
  void BuildWelcomeBackDialog(Engine::UiObject& parent, Engine::UiObject& templates);
  void BuildRateAppDialog(Engine::UiObject& parent);
  void BuildStoreRateAppDialog(Engine::UiObject& parent);
  void BuildSettingsDialog(Engine::UiObject& parent);
  void BuildExtraWordsDialog(Engine::UiObject& parent);
  void BuildFreeCoinsDialog(Engine::UiObject& parent);
  void BuildSaveFailedDialog(Engine::UiObject& parent);
  void BuildAdVideoPanel(Engine::UiObject& parent);
  void WireNavigation();

  SceneValues values;
  // Declared before the scene: the scene's components reach them until the scene is gone.
  std::unique_ptr<Manager::LevelManager> levels;
  std::unique_ptr<Manager::GameStateManager> state;
  std::unique_ptr<Manager::DictionaryManager> dictionary;
  std::unique_ptr<Engine::Scene> scene;
  ShapeSprites sprites;
  std::vector<Sound> sounds;
  Engine::UiObject* coinCounterObject = nullptr;
  Engine::UiObject* settingsButton = nullptr;
  Engine::UiObject* settingsDialog = nullptr;
  Engine::UiObject* rateAppDialog = nullptr;
  Engine::UiObject* welcomeBackDialog = nullptr;
  Engine::UiObject* storeRateAppDialog = nullptr;
  Engine::UiObject* freeCoinsDialog = nullptr;
};

}  // namespace Quorlane::Game
