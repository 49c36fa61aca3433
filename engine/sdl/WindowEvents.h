#pragma once

#include <SDL.h>

namespace Quorlane::Engine::Sdl {

class FramePacer;
class SdlInput;
class SdlWindow;

// A window event as every frame loop over SDL takes it: a new size or display remaps the
// pointer and redraws, an uncovered or restored window redraws. False for any other event.
bool HandleWindowEvent(const SDL_Event& event, SdlInput& input, const SdlWindow& window,
                       FramePacer& pacer);

}  // namespace Quorlane::Engine::Sdl
