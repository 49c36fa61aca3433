/*
 * Runs the window's loop: wait as long as the pacer allows, drain the events, step the scene by
 * the measured time, then draw if the picture changed. Events reach the scene through the input
 * object, and the pacer links one turn to the next, since what a step changed and drew sets the
 * following wait. The renderer and pointer mapping are set up from the window in the constructor.
 */
#include "engine/sdl/SdlApp.h"

#include <algorithm>
#include <cassert>

#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowEvents.h"
#include "engine/ui/Scene.h"

namespace Quorlane::Engine::Sdl {

namespace {

SDL_Renderer* OpenRenderer(const SdlWindow& window) {
  assert(window.IsOpen() && "the loop needs an open window");
  return window.Renderer();
}

SdlRenderer::Settings ForWindow(SdlRenderer::Settings settings, const SdlWindow& window) {
  settings.screenSize = window.ScreenSize();
  return settings;
}

}  // namespace

// The parameter is called value so that settings below means the member, already filled by then;
// the renderer's settings would otherwise be read from a moved-from object.
SdlApp::SdlApp(Scene& scene, SdlWindow& window, Settings value)
    : scene(scene),
      window(window),
      settings(std::move(value)),
      renderer(OpenRenderer(window), ForWindow(settings.renderer, window)),
      input(scene.Input()) {
  input.SetMapping(window.Mapping());
}

void SdlApp::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    running = false;
    return;
  }
  // Handlers are tried in order and the first to claim an event ends the search, so the hook sees
  // only leftovers.
  if (HandleWindowEvent(event, input, window, pacer))
    return;
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    renderer.RedrawWhole();
    // A reset leaves the scene's change count alone, so without this ShouldDraw could stay false
    // and the lost picture would not be redrawn.
    pacer.Invalidate();
    return;
  }
  if (input.Handle(event))
    return;
  if (eventHook)
    eventHook(event);
}

void SdlApp::Run() {
  running = true;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (running) {
    const int wait = pacer.WaitBeforeStep(scene, settings.idleFrameMilliseconds);
    // What moved has stopped: the picture it stopped at is kept now, so that a small change
    // later in the pause is drawn over it instead of as a whole frame.
    if (wait == FramePacer::Forever || wait >= RestMilliseconds)
      renderer.KeepLastFrame();
    bool slept = false;
    SDL_Event event;
    if (wait != 0) {
      const bool got = wait == FramePacer::Forever ? SDL_WaitEvent(&event) == 1
                                                   : SDL_WaitEventTimeout(&event, wait) == 1;
      if (got)
        HandleEvent(event);
      // Only a wait longer than frame pacing counts as sleep: after a 2 s wait the step gets the
      // full 2 s, while a 2 s stall during motion is cut to MaxFrameTime.
      slept = wait == FramePacer::Forever || wait > settings.idleFrameMilliseconds;
    }
    // Everything queued is handled before the step, so one step sees all input that has arrived.
    while (running && SDL_PollEvent(&event) == 1)
      HandleEvent(event);
    if (!running)
      break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const float elapsed = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    StepAndDraw(slept ? elapsed : std::min(elapsed, MaxFrameTime));
  }
}

void SdlApp::StepAndDraw(float frameTime) {
  scene.Step(frameTime);
  const bool draw = pacer.ShouldDraw(scene);
  if (draw) {
    renderer.DrawFrame(scene);
    SDL_RenderPresent(window.Renderer());
    if (!presented) {
      presented = true;
      if (firstPresentHook)
        firstPresentHook();
    }
  }
  // Reported even when nothing was drawn, because the pacer needs to know whether this step
  // changed anything.
  pacer.FrameDone(scene, draw);
}

}  // namespace Quorlane::Engine::Sdl
