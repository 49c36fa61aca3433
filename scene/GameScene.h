#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/ExtraWordsDialog.h"
#include "dialogs/FreeCoinsDialog.h"
#include "dialogs/MeaningCard.h"
#include "dialogs/RateAppDialog.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/StoreRateAppDialog.h"
#include "engine/core/Handle.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "flow/NotificationManager.h"
#include "navigation/NavigationManager.h"
#include "navigation/SaveFailedDialog.h"
#include "navigation/WelcomeBackDialog.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/CoinCounterComponent.h"
#include "playfield/LevelCompleteDialog.h"
#include "playfield/LevelNameComponent.h"
#include "playfield/SelectionComponent.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelGuide.h"
#include "scene/AdVideoPanel.h"
#include "scene/LastFoundWord.h"
#include "scene/SceneValues.h"
#include "scene/ShapeSprites.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "services/BackgroundManager.h"
#include "services/EventManager.h"
#include "services/LibrarySettings.h"
#include "services/RemoteSettingsManager.h"

namespace Quorlane::Manager {
class DictionaryManager;
class GameStateManager;
class MeaningsManager;
class LevelManager;
}  // namespace Quorlane::Manager

namespace Quorlane::Game {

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
  Engine::Handle<Engine::UiObject> Root;
  Engine::Handle<Engine::UiObject> HomeScreenObject;
  Engine::Handle<Engine::UiObject> GameScreenObject;
  Engine::Handle<Engine::UiObject> Overlay;
  // Every dialog object, in draw order.
  std::vector<Engine::Handle<Engine::UiObject>> Dialogs;

  Engine::Handle<UX::Screen::HomeScreen> HomeScreen;
  Engine::Handle<UX::Screen::GameScreen> GameScreen;
  Engine::Handle<UX::Component::WheelComponent> Wheel;
  Engine::Handle<UX::Component::WheelGuide> Guide;
  Engine::Handle<UX::Component::TileAreaComponent> TileArea;
  Engine::Handle<UX::Component::SelectionComponent> Selection;
  Engine::Handle<UX::Component::ButtonsComponent> Buttons;
  Engine::Handle<UX::Component::LevelNameComponent> LevelName;
  Engine::Handle<UX::Component::CoinCounterComponent> CoinCounter;
  Engine::Handle<UX::Dialog::LevelCompleteDialog> LevelCompleteDialog;
  Engine::Handle<UX::Dialog::WelcomeBackDialog> WelcomeBackDialog;
  Engine::Handle<UX::Dialog::RateAppDialog> RateAppDialog;
  Engine::Handle<Assets::Scripts::UX::Dialog::StoreRateAppDialog> StoreRateAppDialog;
  Engine::Handle<UX::Dialog::SettingsDialog> SettingsDialog;
  Engine::Handle<UX::Dialog::ExtraWordsDialog> ExtraWordsDialog;
  Engine::Handle<UX::Dialog::FreeCoinsDialog> FreeCoinsDialog;
  Engine::Handle<UX::Dialog::SaveFailedDialog> SaveFailedDialog;
  // What a tapped word means, over the grid and every dialog.
  Engine::Handle<UX::Dialog::MeaningCard> MeaningCard;
  Engine::Handle<LastFoundWord> LastFound;
  // The desktop's rewarded video, over everything; the app hands it the videos.
  Engine::Handle<AdVideoPanel> AdVideo;
  Engine::Handle<Manager::NavigationManager> Navigation;
  Engine::Handle<Manager::GameManager> GameManager;
  Engine::Handle<Manager::BackgroundManager> Background;
  Engine::Handle<Manager::NotificationManager> Notifications;
  Engine::Handle<Assets::Scripts::Manager::AudioManager> Audio;
  Engine::Handle<Libraries::AdsManager> Ads;
  Engine::Handle<Libraries::AnalyticsManager> Analytics;
  Engine::Handle<Libraries::LibrarySettings> LibrarySettings;
  Engine::Handle<Assets::Scripts::Manager::RemoteSettingsManager> RemoteSettings;
  Engine::Handle<Assets::Libraries::EventManager> Events;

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
  void BuildGlints(Engine::UiObject& logo);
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
  void BuildMeaningCard(Engine::UiObject& parent);
  void BuildAdVideoPanel(Engine::UiObject& parent);
  void WireNavigation();

  SceneValues values;
  // Declared before the scene: the scene's components reach them until the scene is gone.
  std::unique_ptr<Manager::LevelManager> levels;
  std::unique_ptr<Manager::GameStateManager> state;
  std::unique_ptr<Manager::DictionaryManager> dictionary;
  // Reads nothing until the first card asks for a meaning.
  std::unique_ptr<Manager::MeaningsManager> meanings;
  std::unique_ptr<Engine::Scene> scene;
  ShapeSprites sprites;
  std::vector<Sound> sounds;
  Engine::Handle<Engine::UiObject> coinCounterObject;
  Engine::Handle<Engine::UiObject> settingsButton;
  Engine::Handle<Engine::UiObject> settingsDialog;
  Engine::Handle<Engine::UiObject> rateAppDialog;
  Engine::Handle<Engine::UiObject> welcomeBackDialog;
  Engine::Handle<Engine::UiObject> storeRateAppDialog;
  Engine::Handle<Engine::UiObject> freeCoinsDialog;
};

}  // namespace Quorlane::Game
