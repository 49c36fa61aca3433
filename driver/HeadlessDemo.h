#pragma once

#include <filesystem>
#include <iosfwd>

namespace Quorlane::Game {
class GameScene;
class ScenarioPlayer;
}  // namespace Quorlane::Game

namespace Quorlane::Driver {

// Plays the saved level by itself: play, every word of the level spelled in turn, then on
// to the level-complete dialog. With a folder, it keeps screenshots of the home screen, the
// level in progress and the level-complete dialog, with one line on `out` for each.
void PlayDemo(Game::GameScene& game, Game::ScenarioPlayer& player, std::ostream& out,
              const std::filesystem::path& shots = {});

}  // namespace Quorlane::Driver
