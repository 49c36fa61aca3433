#pragma once

#include <SDL.h>

#include <functional>

#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"

namespace Quorlane::Engine {
class Scene;
}

namespace Quorlane::Engine::Sdl {

class SdlWindow;

// The desktop frame loop: SDL events to the scene's input queue, a step with the real
// frame time, a drawn and presented frame (paced by vsync) when the picture changed.
// At rest (nothing changed, nothing due) it neither steps nor draws: it sleeps in
// SDL_WaitEventTimeout until an event or the next timed wait.
//
// A frame time is the real time since the last step, at most MaxFrameTime, so a stall
// (a dragged window) cannot make things jump. After a sleep the whole time slept counts:
// nothing was moving, and the timed wait that woke the loop must see its time pass.
class SdlApp {
 public:
  static constexpr float MaxFrameTime = 0.1f;
  // A wait for the next step at least this long is a pause, not a frame's pacing.
  static constexpr int RestMilliseconds = 100;

  struct Settings {
    // A window's frame is retained: at rest, a few small changes redraw only their places.
    SdlRenderer::Settings renderer{.frames = SdlRenderer::FrameMode::Auto};
    // The wait between steps when work is due every frame but nothing was drawn.
    int idleFrameMilliseconds = 16;
  };

  // `scene` and `window` must outlive this object; the window must be open.
  SdlApp(Scene& scene, SdlWindow& window, Settings settings);
  SdlApp(Scene& scene, SdlWindow& window) : SdlApp(scene, window, Settings{}) {}

  // Runs until the window is closed or Quit() is called.
  void Run();
  void Quit() { running = false; }

  // Called with every event the loop does not use itself (keys, for keyboard play),
  // before the step that follows it.
  void SetEventHook(std::function<void(const SDL_Event&)> hook) { eventHook = std::move(hook); }
  // Called once, right after the first frame is presented: what can wait for the first
  // picture (the sound device) starts there.
  void SetFirstPresentHook(std::function<void()> hook) { firstPresentHook = std::move(hook); }

  SdlRenderer& Renderer() { return renderer; }

 private:
  void HandleEvent(const SDL_Event& event);
  void StepAndDraw(float frameTime);

  Scene& scene;
  SdlWindow& window;
  Settings settings;
  SdlRenderer renderer;
  SdlInput input;
  FramePacer pacer;
  std::function<void(const SDL_Event&)> eventHook;
  std::function<void()> firstPresentHook;
  bool running = false;
  bool presented = false;
};

}  // namespace Quorlane::Engine::Sdl
