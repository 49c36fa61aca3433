/*
 * Builds a playable game around a small scene and steps it frame by frame, so that flow tests can
 * press, submit and then inspect. SetUp creates the managers and the object tree, which stays
 * inactive until Activate. Tests then act through the raw pointers, advance time with Run or
 * Submit, and read the outcome from Settings (the state in memory), Saved (the file), and
 * TakeSounds and TakeEvents (what was recorded). The recorders reach the game through a platform
 * table that is put in place while the fixture is constructed, before SetUp runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/UiObjectExtensions.h"
#include "engine/headless/RecordingAnalytics.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/headless/RecordingNotifications.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "flow/HomeScreen.h"
#include "flow/NotificationManager.h"
#include "model/DictionaryManager.h"
#include "model/LevelManager.h"
#include "navigation/NavigationManager.h"
#include "navigation/Wiring.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/CoinCounterComponent.h"
#include "playfield/LevelCompleteDialog.h"
#include "playfield/LevelNameComponent.h"
#include "playfield/SelectionComponent.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/TileComponent.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/FrameSaves.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"

namespace FlowTesting {

namespace Engine = Quorlane::Engine;
namespace Model = Quorlane::Model;
namespace Playfield = Quorlane::UX::Component;
using Quorlane::Libraries::DateTime;
using Quorlane::Libraries::Vector2;
using Quorlane::Libraries::Extensions::UiObjectExtensions;

// The game screen with its real play-field components (no wheel: words are submitted
// straight to CheckForWord), the coin manager, the home screen, the navigation manager
// with its overlay and dialogs, and the services they call, over a two-level catalogue
// of its own. Sounds, analytics events and reminders are recorded; the save file lives in
// a folder of the test's own. The loop runs at a fixed 60 frames per second.
class FlowFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The clock stands still at this moment, so tests can expect reminder times as offsets from it,
  // such as kNow.AddDays(1).
  static constexpr DateTime kNow{2024, 3, 10, 12, 0, 0};

  void SetUp() override {
    folder = Quorlane::Testing::CaseFolder("flow") / "data";
    // The folder is set before the managers are made, so that any save they touch lies in the
    // test's own folder.
    Quorlane::Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    state = std::make_unique<Quorlane::Manager::GameStateManager>();
    levels = std::make_unique<Quorlane::Manager::LevelManager>();
    dictionary = std::make_unique<Quorlane::Manager::DictionaryManager>();
    // The dictionary manager is held outside the scene, so it is started by hand.
    dictionary->Start();
    Quorlane::Testing::BatchSavesPerFrame(scene, state);

    audio.FollowTime(scene.GetTime());

    BuildScene();
  }

  // The managers go in the reverse order of their making, and the files last. The folder path ends
  // in "data", so its parent is the whole folder of this case. The scene is a member and is
  // destroyed only afterwards, when the managers are already gone.
  void TearDown() override {
    dictionary.reset();
    levels.reset();
    state.reset();
    std::filesystem::remove_all(folder.parent_path());
  }

  // Activated and into the first level by the play button, the start's sounds and events
  // dropped so that a test sees only its own.
  void EnterTheLevel() {
    Activate();
    navigation->PlayButtonPressed();
    // Half a second, about 30 frames, lets the start of the level play out before its records are
    // dropped.
    Run(0.5f);
    TakeSounds();
    TakeEvents();
  }

  // Creation steps run over the whole tree once it is built, then the first frame.
  void Activate() { Quorlane::Testing::Activate(scene, *root, kFrame); }
  void Run(float seconds) { Quorlane::Testing::RunSeconds(scene, seconds, kFrame); }

  // Submits a word as the wheel does and runs the loop until its handling has finished.
  void Submit(std::string word) {
    Engine::Task<void> task = gameScreen->CheckForWord(std::move(word));
    // At most 600 frames, ten seconds of game time, so a task that does not end fails the test
    // instead of hanging it. Completion is checked before each step, so a word that is settled at
    // once costs no frame.
    for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
      scene.Step(kFrame);
    // A failed ASSERT leaves only this method; the calling test carries on after it.
    ASSERT_TRUE(task.IsCompleted());
    task.Result();
  }

  // The live state, which tests may also change. Saved reads the file anew on each call and
  // returns a separate copy, so comparing the two shows whether a save took place.
  Model::Data::GameState& Settings() { return state->Settings; }
  Model::Data::GameState Saved() const {
    return Quorlane::Libraries::Utility::StorageUtility::ReadDataFromFile<Model::Data::GameState>(
        Quorlane::Manager::GameStateManager::GameStateFileName);
  }
  // Refers to the screen's own pointer, which changes when another level is loaded. Copy it to
  // hold on to one level across a change.
  const std::shared_ptr<Model::UX::UXLevel>& Level() const { return gameScreen->CurrentLevel(); }

  // Clip names started since the last call.
  std::vector<std::string> TakeSounds() {
    // soundsSeen marks how far the records have been read. Records of actions other than Play are
    // left out of the result but still count as read, so the next call starts after them.
    std::vector<std::string> sounds;
    const auto& records = audio.Records();
    for (; soundsSeen < records.size(); ++soundsSeen) {
      if (records[soundsSeen].action == Engine::Headless::RecordingAudioOutput::Action::Play)
        sounds.push_back(records[soundsSeen].clip);
    }
    return sounds;
  }
  // Event names sent since the last call.
  std::vector<std::string> TakeEvents() {
    // Works like TakeSounds with its own mark: with 5 events sent and 3 seen, the last 2 are
    // copied out and eventsSeen becomes 5.
    const std::vector<std::string>& all = analytics.Events();
    std::vector<std::string> events(all.begin() + static_cast<long>(eventsSeen), all.end());
    eventsSeen = all.size();
    return events;
  }

  Engine::Scene scene;
  Engine::Headless::RecordingAudioOutput audio;
  Engine::Headless::RecordingEngineAnalytics analytics;
  Engine::Headless::RecordingNotifications notifications;
  std::unique_ptr<Quorlane::Manager::GameStateManager> state;
  std::unique_ptr<Quorlane::Manager::LevelManager> levels;
  std::unique_ptr<Quorlane::Manager::DictionaryManager> dictionary;

  // These point into the scene and own nothing. They are null until BuildScene has run, so a
  // derived SetUp must call this class's SetUp before using them.
  Engine::UiObject* root = nullptr;
  Quorlane::UX::Screen::GameScreen* gameScreen = nullptr;
  Quorlane::UX::Screen::HomeScreen* homeScreen = nullptr;
  Quorlane::Manager::NavigationManager* navigation = nullptr;
  Quorlane::Manager::GameManager* coins = nullptr;
  Quorlane::Libraries::AdsManager* ads = nullptr;
  Playfield::ButtonsComponent* buttons = nullptr;
  Playfield::CoinCounterComponent* counter = nullptr;
  Quorlane::UX::Dialog::LevelCompleteDialog* levelComplete = nullptr;
  Engine::UiObject* overlay = nullptr;
  Engine::UiObject* settingsDialog = nullptr;
  Engine::UiObject* rateAppDialog = nullptr;
  Engine::UiObject* welcomeBackDialog = nullptr;

 private:
  // Returns the object it was given, so that Make can create and place in one expression.
  static Engine::UiObject& Place(Engine::UiObject& object, Vector2 position, Vector2 size) {
    UiObjectExtensions::GetLayoutRect(object).SetAnchoredPosition(position);
    UiObjectExtensions::SetDimensions(object, size);
    return object;
  }
  // Takes no activation argument. Objects that must start inactive are therefore created through
  // the scene directly and, where it matters, handed to Place afterwards.
  Engine::UiObject& Make(const std::string& name, Engine::UiObject* parent,
                         Vector2 position = {0.0f, 0.0f}, Vector2 size = {100.0f, 100.0f}) {
    return Place(scene.CreateObject(name, parent), position, size);
  }
  Engine::TextElement& Text(const std::string& name, Engine::UiObject* parent) {
    return Make(name, parent).AddComponent<Engine::TextElement>();
  }
  Engine::ImageElement& Image(const std::string& name, Engine::UiObject* parent) {
    return Make(name, parent).AddComponent<Engine::ImageElement>();
  }
  Engine::AudioSource* Sound(Engine::UiObject& parent, const std::string& name) {
    auto& source = scene.CreateObject(name, &parent).AddComponent<Engine::AudioSource>();
    // The clip bears the same name as the object; that name is what TakeSounds reports and what
    // tests compare with.
    source.SetClip(Engine::AudioClip{name, 0.5f});
    return &source;
  }

  void BuildScene() {
    // An inactive root holds back everything below it, so components do not start while their
    // public fields are still being filled in.
    root = &scene.CreateObject("Root", nullptr, Engine::Activation::Inactive);

    auto& audioObject = scene.CreateObject("Audio", root);
    auto& sounds = audioObject.AddComponent<Assets::Scripts::Manager::AudioManager>();
    // Pairs the address of each field with its clip name. Only the first entry spells out
    // std::pair: the type of the list is deduced from it, and the plain braces after it are
    // converted to that type.
    for (auto [field, name] : {std::pair{&sounds.GameWin, "GameWin"},
                               {&sounds.PlaceLetter, "PlaceLetter"},
                               {&sounds.Coin, "Coin"},
                               {&sounds.Click, "Click"},
                               {&sounds.SlideIn, "SlideIn"},
                               {&sounds.SlideOut, "SlideOut"},
                               {&sounds.WordAlreadyFound, "WordAlreadyFound"},
                               {&sounds.WordInvalid, "WordInvalid"},
                               {&sounds.WordValid, "WordValid"}})
      *field = Sound(audioObject, name);
    scene.CreateObject("Analytics", root).AddComponent<Quorlane::Libraries::AnalyticsManager>();
    scene.CreateObject("Notifications", root)
        .AddComponent<Quorlane::Manager::NotificationManager>();
    ads = &scene.CreateObject("Ads", root).AddComponent<Quorlane::Libraries::AdsManager>();
    coins = &scene.CreateObject("Coins", root).AddComponent<Quorlane::Manager::GameManager>();

    // One object is both the counter and the place where coins fly to: the tiles, the buttons and
    // the level-complete dialog all get its address below. Its position is also what a test
    // watches for the shake of a refused hint.
    auto& counterObject = Make("CoinCounter", root, {400.0f, 900.0f}, {100.0f, 50.0f});
    counter = &counterObject.AddComponent<Playfield::CoinCounterComponent>();
    counter->CoinsText = &Text("CoinsText", &counterObject);

    auto& home = Make("HomeScreen", root);
    homeScreen = &home.AddComponent<Quorlane::UX::Screen::HomeScreen>();
    homeScreen->PlayButton = &Make("PlayButton", &home);
    homeScreen->Logo = &Make("Logo", &home);

    // Inactive in its own right, so activating the root does not bring up the game screen; the
    // play button does that in EnterTheLevel.
    auto& game = scene.CreateObject("GameScreen", root, Engine::Activation::Inactive);
    gameScreen = &game.AddComponent<Quorlane::UX::Screen::GameScreen>();

    auto& tileArea = Make("TileArea", &game, {0.0f, 300.0f}, {1000.0f, 1000.0f});
    auto& tiles = tileArea.AddComponent<Playfield::TileAreaComponent>();
    tiles.TileContent = &Make("TileContent", &tileArea);
    // The template is inactive in its own right, so it stays dormant when the root is activated.
    // The same goes for the two coin templates further down.
    auto& tileTemplate = scene.CreateObject("Tile", &tileArea, Engine::Activation::Inactive);
    Place(tileTemplate, {0.0f, 0.0f}, {130.0f, 130.0f});
    auto& tile = tileTemplate.AddComponent<Playfield::TileComponent>();
    tile.Background = &Image("Background", &tileTemplate);
    tile.Text = &Text("Text", &tileTemplate);
    tile.CoinImage = &Image("Coin", &tileTemplate);
    tiles.TileTemplate = &tileTemplate;
    tiles.CoinDestination = &counterObject;
    gameScreen->TileAreaComponent = &tiles;

    auto& selectionObject = Make("Selection", &game, {0.0f, -200.0f});
    auto& selection = selectionObject.AddComponent<Playfield::SelectionComponent>();
    selection.Text = &Text("Text", &selectionObject);
    selection.Background = &Image("Background", &selectionObject);
    gameScreen->SelectionComponent = &selection;

    auto& buttonsObject = Make("Buttons", &game);
    buttons = &buttonsObject.AddComponent<Playfield::ButtonsComponent>();
    buttons->ShuffleButton = &Make("ShuffleButton", &buttonsObject, {-400.0f, -600.0f});
    buttons->HintsButton = &Make("HintsButton", &buttonsObject, {400.0f, -600.0f});
    buttons->FreeCoinsButton = &Make("FreeCoinsButton", &buttonsObject, {400.0f, -400.0f});
    buttons->ExtraWordsButton = &Make("ExtraWordsButton", &buttonsObject, {-400.0f, -400.0f});
    // As a child of the button, the count appears and disappears together with it.
    buttons->ExtraWordsText = &Text("ExtraWordsText", buttons->ExtraWordsButton.Get());
    // The list copies the four handles, not the buttons, so SetActive reaches the real objects.
    // They start hidden, which lets a test tell whether the game has brought one out.
    for (const auto& button : {buttons->ShuffleButton, buttons->HintsButton,
                               buttons->FreeCoinsButton, buttons->ExtraWordsButton})
      button.Get()->SetActive(false);
    auto& coinTemplate =
        scene.CreateObject("CoinImage", &buttonsObject, Engine::Activation::Inactive);
    Place(coinTemplate, {0.0f, 0.0f}, {50.0f, 50.0f});
    buttons->CoinImage = &coinTemplate;
    buttons->CoinDestination = &counterObject;
    gameScreen->ButtonsComponent = buttons;

    auto& titleObject = Make("LevelName", &game, {0.0f, 800.0f});
    auto& title = titleObject.AddComponent<Playfield::LevelNameComponent>();
    title.LevelName = &Text("LevelName", &titleObject);
    title.LevelNumber = &Text("LevelNumber", &titleObject);
    gameScreen->LevelNameComponent = &title;
    gameScreen->BackButton = &Make("BackButton", &game, {-450.0f, 130.0f});
    gameScreen->BackButton->SetActive(false);

    auto& navigationObject = scene.CreateObject("Navigation", root);
    navigation = &navigationObject.AddComponent<Quorlane::Manager::NavigationManager>();
    navigation->HomeScreen = homeScreen;
    navigation->GameScreen = gameScreen;
    // At 1080 x 1920 the overlay has twice the width and height of the 540 x 960 half-size screen
    // used elsewhere, so it spans the whole reference layout.
    overlay = &Make("Overlay", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    overlay->SetActive(false);
    navigation->Overlay = overlay;
    // This dialog and the next two are bare objects without a dialog component, which is enough
    // for checking whether they are shown.
    settingsDialog = &Make("SettingsDialog", root);
    settingsDialog->SetActive(false);
    navigation->SettingsDialog = settingsDialog;
    rateAppDialog = &Make("RateAppDialog", root);
    rateAppDialog->SetActive(false);
    navigation->RateAppDialog = rateAppDialog;
    welcomeBackDialog = &Make("WelcomeBackDialog", root);
    welcomeBackDialog->SetActive(false);
    navigation->WelcomeBackDialog = welcomeBackDialog;

    auto& dialogObject =
        scene.CreateObject("LevelCompleteDialog", root, Engine::Activation::Inactive);
    Place(dialogObject, {0.0f, 0.0f}, {800.0f, 600.0f});
    levelComplete = &dialogObject.AddComponent<Quorlane::UX::Dialog::LevelCompleteDialog>();
    levelComplete->LevelNumberText = &Text("LevelNumberText", &dialogObject);
    levelComplete->Background = &Image("Background", &dialogObject);
    levelComplete->ProgressBar = &Image("ProgressBar", &dialogObject);
    levelComplete->ProgressText = &Text("ProgressText", &dialogObject);
    // The button needs both an image and a Button component, unlike the other buttons here, which
    // are plain placed objects.
    auto& next = Make("NextLevelButton", &dialogObject);
    next.AddComponent<Engine::ImageElement>();
    next.AddComponent<Engine::Button>();
    levelComplete->NextLevelButton = &next;
    levelComplete->CoinsContent = &Make("CoinsContent", &dialogObject);
    auto& dialogCoin =
        scene.CreateObject("Coin", levelComplete->CoinsContent.Get(), Engine::Activation::Inactive);
    Place(dialogCoin, {0.0f, 0.0f}, {50.0f, 50.0f});
    levelComplete->Coin = &dialogCoin;
    levelComplete->CoinDestination = &counterObject;
    navigation->LevelCompleteDialog = levelComplete;
    // Comes last because it takes the finished components. tiles is a local reference, but its
    // address is that of the component in the scene, so it stays good after this method returns.
    Quorlane::Manager::WireScene({.coins = coins,
                                  .gameScreen = gameScreen,
                                  .homeScreen = homeScreen,
                                  .levelCompleteDialog = levelComplete,
                                  .buttons = buttons,
                                  .tiles = &tiles});
  }

  // The platform of the test: the recorded sound, events and reminders, the fixed date and
  // the catalogue of its own, over whatever else is installed.
  Engine::PlatformTable TestPlatform() {
    // Starts from a copy of the installed table, so entries not replaced here keep their present
    // values. It runs as part of the initialiser of platform and may therefore take the addresses
    // only of members declared above that one.
    Engine::PlatformTable table = Engine::Platform::Installed();
    table.audio = &audio;
    table.engineAnalytics = &analytics;
    table.notifications = &notifications;
    table.clock = &clock;
    table.assetsFolder = std::filesystem::path(GLIMMER_TEST_DATA_DIR) / "flow";
    return table;
  }

  // The clock and the recorders must stay declared before platform: the table holds their
  // addresses, and since members are destroyed in reverse order, platform goes before them.
  Quorlane::Libraries::FixedClock clock{kNow};
  Engine::ScopedPlatform platform{TestPlatform()};
  std::filesystem::path folder;
  std::size_t soundsSeen = 0;
  std::size_t eventsSeen = 0;
};

}  // namespace FlowTesting
