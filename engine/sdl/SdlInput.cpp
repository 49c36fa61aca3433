/*
 * Window positions are converted to screen space through the current mapping and queued on the
 * router, and a table of slots turns SDL's finger ids into small indices. A finger's slot is taken
 * when it comes down, looked up while it moves and emptied when it lifts, so the mapping and the
 * table must both be up to date when an event arrives.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/ui/PointerRouter.h"

namespace Quorlane::Engine::Sdl {

using Kind = PointerInputEvent::Kind;

bool SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      const Vector2 point = mapping.WindowToScreen(
          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      router.Queue({event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseButtonDown : Kind::MouseButtonUp,
                    point, 0});
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID)
        return true;
      const Vector2 point = mapping.WindowToScreen(
          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      router.Queue({Kind::MouseMove, point, 0});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      const Vector2 window = mapping.WindowSize();
      const Vector2 point =
          mapping.WindowToScreen({event.tfinger.x * window.x, event.tfinger.y * window.y});
      if (event.type == SDL_FINGERDOWN) {
        router.Queue({Kind::TouchBegan, point, AssignFingerId(event.tfinger.fingerId)});
      } else if (event.type == SDL_FINGERMOTION) {
        const int id = FingerId(event.tfinger.fingerId);
        // A finger that never came down here has no id, so its moves are dropped instead of
        // reaching the router without a beginning.
        if (id >= 0)
          router.Queue({Kind::TouchMoved, point, id});
      } else {
        const int id = FingerId(event.tfinger.fingerId);
        if (id >= 0)
          router.Queue({Kind::TouchEnded, point, id});
        // Must follow the lookup above: once the slot is empty, the finger's id can no longer be
        // found.
        ReleaseFinger(event.tfinger.fingerId);
      }
      return true;
    }
    default:
      return false;
  }
}

int SdlInput::FingerId(SDL_FingerID finger) const {
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    if (fingers[i] == finger)
      return static_cast<int>(i);
  }
  return -1;
}

// With fingers A and B on 0 and 1, lifting A lets C take 0 while B keeps 1. A repeated press of a
// known finger gets its old id back.
int SdlInput::AssignFingerId(SDL_FingerID finger) {
  if (const int known = FingerId(finger); known >= 0)
    return known;
  for (std::size_t i = 0; i < fingers.size(); ++i) {
    if (!fingers[i]) {
      fingers[i] = finger;
      return static_cast<int>(i);
    }
  }
  fingers.emplace_back(finger);
  return static_cast<int>(fingers.size() - 1);
}

// The slot is emptied, not erased: erasing would shift the later fingers to other ids in
// mid-touch.
void SdlInput::ReleaseFinger(SDL_FingerID finger) {
  for (auto& slot : fingers) {
    if (slot == finger)
      slot.reset();
  }
}

}  // namespace Quorlane::Engine::Sdl
