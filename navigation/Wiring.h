#pragma once

namespace Quorlane::UX::Dialog {
class LevelCompleteDialog;
class RateAppDialog;
class SettingsDialog;
}  // namespace Quorlane::UX::Dialog

namespace Quorlane::UX::Screen {
class GameScreen;
class HomeScreen;
}  // namespace Quorlane::UX::Screen

namespace Quorlane::UX::Component {
class ButtonsComponent;
class TileAreaComponent;
class WheelComponent;
}  // namespace Quorlane::UX::Component

namespace Assets::Scripts::UX::Dialog {
class StoreRateAppDialog;
}  // namespace Assets::Scripts::UX::Dialog

namespace Quorlane::Manager {

class GameManager;

// Hands the components below the navigation manager the steps they take in it, when the
// scene is wired. Each step looks the manager up when it is taken, not when it is handed
// over: a component may outlive the manager of the scene it was wired in.
void WireToNavigation(UX::Dialog::RateAppDialog& dialog);
void WireToNavigation(Assets::Scripts::UX::Dialog::StoreRateAppDialog& dialog);
void WireToNavigation(UX::Dialog::SettingsDialog& dialog);
void WireToNavigation(UX::Dialog::LevelCompleteDialog& dialog);
void WireToNavigation(GameManager& coins);
void WireToNavigation(UX::Screen::GameScreen& screen);
void WireToNavigation(UX::Screen::HomeScreen& screen);

// The parts of one scene that take steps in the navigation manager, the game screen or the
// coin manager; a scene without one of them leaves it null. Nothing here is kept.
struct WiredParts {
  UX::Dialog::RateAppDialog* rateAppDialog = nullptr;
  Assets::Scripts::UX::Dialog::StoreRateAppDialog* storeRateAppDialog = nullptr;
  UX::Dialog::SettingsDialog* settingsDialog = nullptr;
  GameManager* coins = nullptr;
  UX::Screen::GameScreen* gameScreen = nullptr;
  UX::Screen::HomeScreen* homeScreen = nullptr;
  UX::Dialog::LevelCompleteDialog* levelCompleteDialog = nullptr;
  UX::Component::ButtonsComponent* buttons = nullptr;
  UX::Component::TileAreaComponent* tiles = nullptr;
  UX::Component::WheelComponent* wheel = nullptr;
};

// Every step of the scene handed over at once, so that the game and its tests wire alike.
void WireScene(const WiredParts& parts);

}  // namespace Quorlane::Manager
