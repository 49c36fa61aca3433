#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/sdl/Letterbox.h"

namespace Quorlane::Engine {
class PointerRouter;
}

namespace Quorlane::Engine::Sdl {

// Turns SDL's mouse and touch events into the engine's raw pointer events, in the scene's
// screen space, queued on a pointer router in the order they happened. Only the primary
// (left) mouse button presses. Mouse events that SDL makes up from touches are dropped,
// so a finger is not seen twice. Fingers get small ids (the lowest free, from 0) for as
// long as they touch.
class SdlInput {
 public:
  explicit SdlInput(PointerRouter& router) : router(router) {}

  // The window's size in points and its drawable's in pixels; call on every resize.
  void SetMapping(const PointerMapping& value) { mapping = value; }
  const PointerMapping& Mapping() const { return mapping; }

  // True when the event was a pointer event (queued or deliberately dropped).
  bool Handle(const SDL_Event& event);

 private:
  // The engine id of a finger already down, or -1.
  int FingerId(SDL_FingerID finger) const;
  // The engine id of a finger coming down: its old one, else the first free one.
  int AssignFingerId(SDL_FingerID finger);
  void ReleaseFinger(SDL_FingerID finger);

  PointerRouter& router;
  PointerMapping mapping{{1080.0f, 1920.0f}, {1080.0f, 1920.0f}, {1080.0f, 1920.0f}};
  std::vector<std::optional<SDL_FingerID>> fingers;  // index = engine finger id
};

}  // namespace Quorlane::Engine::Sdl
