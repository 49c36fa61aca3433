/*
 * Turns SDL window events into pointer remapping and redraw requests. The new mapping is set
 * before the pacer is invalidated.
 */
#include "engine/sdl/WindowEvents.h"

#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

namespace Quorlane::Engine::Sdl {

bool HandleWindowEvent(const SDL_Event& event, SdlInput& input, const SdlWindow& window,
                       FramePacer& pacer) {
  if (event.type != SDL_WINDOWEVENT)
    return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      input.SetMapping(window.Mapping());
      pacer.Invalidate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      pacer.Invalidate();
      break;
    // Other window events still return true: the result tells the event's type, not whether
    // anything was done.
    default:
      break;
  }
  return true;
}

}  // namespace Quorlane::Engine::Sdl
