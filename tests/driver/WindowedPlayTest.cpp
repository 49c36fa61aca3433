/*
 * Checks how SDL key events are sorted in windowed play: IsQuitKey picks out the quit chord, and
 * ToPlayKey turns other presses into play keys or gives nothing. Both are fed hand-built events,
 * so no window is opened.
 */
#include <gtest/gtest.h>

#include <utility>

#include "driver/WindowedPlay.h"

namespace {

using Quorlane::Driver::IsQuitKey;
using Quorlane::Driver::ToPlayKey;

// The braces zero the event first, so the fields not set below do not hold stray values.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

TEST(WindowedPlayTest, CtrlQQuitsAndNoOtherKeyDoes) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    bool quits;
  };
  // Either Ctrl key quits, and Shift beside it changes nothing, but Alt beside it stops the quit.
  for (const Case& c : {Case{SDLK_q, KMOD_LCTRL, true}, Case{SDLK_q, KMOD_RCTRL, true},
                        Case{SDLK_q, KMOD_LCTRL | KMOD_SHIFT, true}, Case{SDLK_q, KMOD_NONE, false},
                        Case{SDLK_q, KMOD_LCTRL | KMOD_LALT, false},
                        Case{SDLK_w, KMOD_LCTRL, false}, Case{SDLK_RETURN, KMOD_LCTRL, false}}) {
    const SDL_Event event = KeyDown(c.key, c.mod);
    EXPECT_EQ(IsQuitKey(event), c.quits) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    // Never a letter typed on the way out.
    if (c.quits) {
      EXPECT_FALSE(ToPlayKey(event));
    }
  }
  // The same chord as a key release must not quit, so the event type counts as well as the key.
  SDL_Event released = KeyDown(SDLK_q, KMOD_LCTRL);
  released.type = SDL_KEYUP;
  EXPECT_FALSE(IsQuitKey(released));
}

// Shift and '/' is '?' on most layouts; keyboards that give SDLK_QUESTION or '/' alone ask too.
TEST(WindowedPlayTest, TheQuestionKeyAsksForTheMeaningOfTheWordFoundLast) {
  for (const auto& [key, mod] :
       {std::pair{SDLK_SLASH, KMOD_LSHIFT}, std::pair{SDLK_SLASH, KMOD_NONE},
        std::pair{SDLK_QUESTION, KMOD_RSHIFT}}) {
    const auto played = ToPlayKey(KeyDown(key, static_cast<Uint16>(mod)));
    ASSERT_TRUE(played) << SDL_GetKeyName(key);
    EXPECT_EQ(played->kind, Quorlane::Game::PlayKey::Kind::Meaning);
  }
  // With Ctrl held, the slash is no longer a question and gives no play key.
  EXPECT_FALSE(ToPlayKey(KeyDown(SDLK_SLASH, KMOD_LCTRL)));
}

}  // namespace
