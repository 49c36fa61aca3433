#include "driver/WindowedPlay.h"

#include <memory>

#include "engine/sdl/SdlApp.h"
#include "engine/ui/Component.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Driver {

std::optional<Game::PlayKey> ToPlayKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0)
    return std::nullopt;
  if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0)
    return std::nullopt;
  using Kind = Game::PlayKey::Kind;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key >= SDLK_a && key <= SDLK_z)
    return Game::PlayKey{Kind::Letter, static_cast<char32_t>(key)};
  // A printable key beyond ASCII (é on a French keyboard) has its code point as keycode.
  if (key >= 0xA0 && (key & SDLK_SCANCODE_MASK) == 0)
    return Game::PlayKey{Kind::Letter, static_cast<char32_t>(key)};
  switch (key) {
    case SDLK_BACKSPACE:
      return Game::PlayKey{Kind::Backspace};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Game::PlayKey{Kind::Enter};
    case SDLK_SPACE:
      return Game::PlayKey{Kind::Space};
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Game::PlayKey{Kind::Escape};
    // '?' is Shift and '/' on most layouts; '/' alone asks too, for those where it is not.
    case SDLK_SLASH:
    case SDLK_QUESTION:
      return Game::PlayKey{Kind::Meaning};
    default:
      return std::nullopt;
  }
}

bool IsQuitKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_q)
    return false;
  const Uint16 mod = event.key.keysym.mod;
  return (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_GUI)) == 0;
}

// Asks for the next line once per step. It reports itself animating while lines are
// left, so the frame pacer keeps stepping instead of waiting for input.
class ScriptTicker final : public Engine::Component {
 public:
  WindowedScript* script = nullptr;

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<ScriptTicker>(*this);
  }
  bool IsAnimating() const override { return script && script->next < script->lines.size(); }

 protected:
  bool HasFrameStep() const override { return true; }
  void OnFrame() override {
    if (!script || script->tickPending || script->next >= script->lines.size())
      return;
    SDL_Event tick{};
    tick.type = script->tickEvent;
    if (SDL_PushEvent(&tick) == 1)
      script->tickPending = true;
  }
};

WindowedScript::WindowedScript(Game::ScenarioPlayer& player, Engine::Sdl::SdlApp& app,
                               std::vector<std::string> lines)
    : player(player), app(app), lines(std::move(lines)), tickEvent(SDL_RegisterEvents(1)) {}

void WindowedScript::Start(Engine::UiObject& root) {
  root.AddComponent<ScriptTicker>().script = this;
}

bool WindowedScript::Handle(const SDL_Event& event) {
  if (tickEvent == static_cast<Uint32>(-1) || event.type != tickEvent)
    return false;
  tickPending = false;
  if (next >= lines.size())
    return true;
  const std::size_t line = next++;
  try {
    if (!player.Execute(lines[line]))
      app.Quit();
  } catch (const Game::ScenarioError& error) {
    failure = Game::ScenarioPlayer::Failure{static_cast<int>(line + 1), error.what()};
    app.Quit();
  }
  return true;
}

}  // namespace Quorlane::Driver
