#pragma once

#include <SDL.h>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "driver/ScenarioPlayer.h"
#include "scene/KeyboardPlay.h"

namespace Quorlane::Engine::Sdl {
class SdlApp;
}

namespace Quorlane::Driver {

// The key keyboard play makes of an SDL event: letters, backspace, Enter, Space and
// Escape pressed without Ctrl, Alt or the system key, repeats left out; none otherwise.
std::optional<Game::PlayKey> ToPlayKey(const SDL_Event& event);

// Ctrl+Q, which ends the game as the window's close button does.
bool IsQuitKey(const SDL_Event& event);

// A scenario played from the window's real frame loop, one command per frame, so that a
// test drives a real window the way a player would. `quit` or a failing line closes the
// window; at the end of the script the window stays open for the player.
class WindowedScript {
 public:
  // `player` and `app` must outlive this object.
  WindowedScript(Game::ScenarioPlayer& player, Engine::Sdl::SdlApp& app,
                 std::vector<std::string> lines);

  // Adds the per-frame ticker to the scene; call once, before the loop runs.
  void Start(Engine::UiObject& root);
  // Runs the next line when `event` is the frame's tick; true when it was.
  bool Handle(const SDL_Event& event);
  const std::optional<Game::ScenarioPlayer::Failure>& Failure() const { return failure; }

 private:
  Game::ScenarioPlayer& player;
  Engine::Sdl::SdlApp& app;
  std::vector<std::string> lines;
  std::size_t next = 0;
  bool tickPending = false;
  Uint32 tickEvent = 0;
  std::optional<Game::ScenarioPlayer::Failure> failure;

  friend class ScriptTicker;
};

}  // namespace Quorlane::Driver
