/*
 * Fills the components' callbacks with steps that reach the coin manager and the game screen
 * through their static instances. Coins flow to GameManager, while words and the move to the next
 * level go to GameScreen.
 */
#include "flow/Wiring.h"

#include <string>
#include <string_view>
#include <utility>

#include "flow/GameManager.h"
#include "flow/GameScreen.h"
#include "playfield/ButtonsComponent.h"
#include "playfield/LevelCompleteDialog.h"
#include "playfield/TileAreaComponent.h"
#include "playfield/WheelComponent.h"

namespace Quorlane::Manager {

namespace {

using UX::Screen::GameScreen;

// With no GameManager alive the coins are dropped, not kept for later.
void PayCoins(int coins) {
  if (GameManager* game = GameManager::Instance)
    game->IncrementCoins(coins);
}

}  // namespace

void WireToFlow(UX::Component::ButtonsComponent& buttons) {
  buttons.PayCoins = PayCoins;
}

void WireToFlow(UX::Component::TileAreaComponent& tiles) {
  tiles.PayCoins = PayCoins;
}

void WireToFlow(UX::Component::WheelComponent& wheel) {
  wheel.SubmitWord = [](std::string word) {
    GameScreen* screen = GameScreen::Instance;
    // The wheel receives the screen's own task, so it can follow the word's handling to its end;
    // with no screen it gets a default-constructed task instead.
    return screen ? screen->CheckForWord(std::move(word)) : Engine::Task<void>();
  };
  wheel.SelectionChanged = [](std::string_view word) {
    if (GameScreen* screen = GameScreen::Instance)
      screen->SetCurrentSelectedWord(word);
  };
}

void WireToFlow(UX::Dialog::LevelCompleteDialog& dialog) {
  dialog.PayCoins = PayCoins;
  dialog.LoadNextLevel = [] {
    if (GameScreen* screen = GameScreen::Instance)
      screen->LoadNextLevel();
  };
}

}  // namespace Quorlane::Manager
