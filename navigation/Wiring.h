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

}  // namespace Quorlane::Manager
