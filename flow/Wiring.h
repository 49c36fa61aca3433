#pragma once

namespace Quorlane::UX::Component {
class ButtonsComponent;
class TileAreaComponent;
class WheelComponent;
}  // namespace Quorlane::UX::Component

namespace Quorlane::UX::Dialog {
class LevelCompleteDialog;
}  // namespace Quorlane::UX::Dialog

namespace Quorlane::Manager {

// Hands the play-field components the steps they take in the game screen and the coin
// manager, when the scene is wired. Each step looks its target up when it is taken, not
// when it is handed over, so a component keeps working across a new game screen.
void WireToFlow(UX::Component::ButtonsComponent& buttons);
void WireToFlow(UX::Component::TileAreaComponent& tiles);
void WireToFlow(UX::Component::WheelComponent& wheel);
void WireToFlow(UX::Dialog::LevelCompleteDialog& dialog);

}  // namespace Quorlane::Manager
