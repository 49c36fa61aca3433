/*
 * Drives the game from the home screen through one level by pressing, spelling and waiting, with
 * pictures taken on the way. The waits give the game time to show each step before the next; if
 * there is no current level after play is pressed, it stops there.
 */
#include "driver/HeadlessDemo.h"

#include <ostream>
#include <utility>

#include "driver/ScenarioPlayer.h"
#include "flow/GameScreen.h"
#include "model/UXLevel.h"
#include "scene/GameScene.h"

namespace Quorlane::Driver {

void PlayDemo(Game::GameScene& game, Game::ScenarioPlayer& player, std::ostream& out,
              const std::filesystem::path& shots) {
  auto shoot = [&](const char* name) {
    if (shots.empty())
      return;
    player.TakeScreenshot(shots / name);
    out << "wrote " << (shots / name).string() << '\n';
  };
  // The home screen fades in: its picture waits until it shows.
  player.Wait(1.0f);
  shoot("home.png");
  player.Press("PlayButton");
  player.Wait(1.0f);
  const auto level = game.GameScreen->CurrentLevel();
  if (!level)
    return;
  bool first = true;
  for (const auto& word : level->Words) {
    // A saved level may be partly solved, so only its open words are spelled.
    if (level->IsWordFound(word.ActualWord.value_or("")))
      continue;
    player.Spell(word.ActualWord.value_or(""));
    player.Wait(1.5f);
    // Taken after the first word spelled here; a level with none left gives no such picture.
    if (std::exchange(first, false))
      shoot("level.png");
  }
  player.Wait(2.0f);
  shoot("level-complete.png");
}

}  // namespace Quorlane::Driver
