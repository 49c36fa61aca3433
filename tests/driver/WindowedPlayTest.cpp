#include <gtest/gtest.h>

#include "driver/WindowedPlay.h"

namespace {

using Quorlane::Driver::IsQuitKey;
using Quorlane::Driver::ToPlayKey;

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
  SDL_Event released = KeyDown(SDLK_q, KMOD_LCTRL);
  released.type = SDL_KEYUP;
  EXPECT_FALSE(IsQuitKey(released));
}

}  // namespace
