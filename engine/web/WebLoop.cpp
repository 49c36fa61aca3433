/*
 * Runs one pass of the game per browser animation frame. RunFrame drains the SDL events, asks the
 * pacer how long the scene can wait, and either returns or hands the time since the last step to
 * StepAndDraw, which steps the scene, draws if the pacer agrees and records the time spent.
 * lastStep moves only when a step is made, so the time of skipped frames adds up.
 */
#include "engine/web/WebLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowEvents.h"
#include "engine/ui/Scene.h"

namespace Quorlane::Engine::Web {

namespace {

// Ten minutes of frames at 60 a second; frames past it go untimed until the next take.
constexpr std::size_t TimedFrames = 36000;

SDL_Renderer* OpenRenderer(const Sdl::SdlWindow& window) {
  assert(window.IsOpen() && "the loop needs an open window");
  return window.Renderer();
}

Sdl::SdlRenderer::Settings ForWindow(const Sdl::SdlWindow& window) {
  Sdl::SdlRenderer::Settings settings;
  settings.screenSize = window.ScreenSize();
  return settings;
}

}  // namespace

WebLoop::WebLoop(Scene& scene, Sdl::SdlWindow& window)
    : scene(scene),
      window(window),
      renderer(OpenRenderer(window), ForWindow(window)),
      input(scene.Input()) {
  input.SetMapping(window.Mapping());
  frameMilliseconds.reserve(TimedFrames);
}

WebLoop::~WebLoop() {
  Stop();
}

void WebLoop::Start() {
  assert(!running && "the browser runs one loop");
  running = true;
  lastStep = SDL_GetPerformanceCounter();
  // 0 frames per second: the browser's animation frames; no simulated endless loop, so
  // the caller returns and keeps this object alive itself.
  emscripten_set_main_loop_arg(&WebLoop::AnimationFrame, this, 0, 0);
}

void WebLoop::Stop() {
  // A second call, or one without Start, does nothing, so the destructor can follow an explicit
  // Stop.
  if (!std::exchange(running, false))
    return;
  emscripten_cancel_main_loop();
}

void WebLoop::AnimationFrame(void* loop) {
  static_cast<WebLoop*>(loop)->RunFrame();
}

void WebLoop::HandleEvent(const SDL_Event& event) {
  if (Sdl::HandleWindowEvent(event, input, window, pacer))
    return;
  if (input.Handle(event))
    return;
  if (eventHook)
    eventHook(event);
}

void WebLoop::RunFrame() {
  bool got = false;
  SDL_Event event;
  // Handling an event may lead to Stop, so `running` is tested before each event and again after
  // the loop.
  while (running && SDL_PollEvent(&event) == 1) {
    HandleEvent(event);
    got = true;
  }
  if (!running)
    return;

  const Uint64 now = SDL_GetPerformanceCounter();
  const double elapsed =
      static_cast<double>(now - lastStep) / static_cast<double>(SDL_GetPerformanceFrequency());
  const int wait = pacer.WaitBeforeStep(scene, 0);
  if (!got && wait != 0) {
    // Against a steady wait of 50 ms, checks at 17 and 34 ms return and the one at 51 ms steps. An
    // event skips this test and steps at once.
    const bool due = wait != Sdl::FramePacer::Forever && elapsed * 1000.0 >= wait;
    if (!due) {
      rested = rested || wait == Sdl::FramePacer::Forever || wait > FrameMilliseconds;
      return;
    }
  }
  lastStep = now;
  const auto frameTime = static_cast<float>(elapsed);
  // With 0.5 s elapsed, a merely late frame steps 0.1 s, but one that ends a rest steps the full
  // 0.5 s. The exchange clears the mark for the next frame.
  StepAndDraw(std::exchange(rested, false) ? frameTime : std::min(frameTime, MaxFrameTime));
}

WebLoop::FrameTimes WebLoop::TakeFrameTimes() {
  FrameTimes times;
  times.frames = frameMilliseconds.size();
  if (times.frames > 0) {
    // For an even count this is the upper of the two middle values: 4 frames take index 2.
    // nth_element reorders the list, which is harmless as it is cleared below.
    const auto middle = frameMilliseconds.begin() + static_cast<std::ptrdiff_t>(times.frames / 2);
    std::nth_element(frameMilliseconds.begin(), middle, frameMilliseconds.end());
    times.medianMilliseconds = *middle;
    times.worstMilliseconds = *std::max_element(frameMilliseconds.begin(), frameMilliseconds.end());
  }
  frameMilliseconds.clear();
  return times;
}

void WebLoop::StepAndDraw(float frameTime) {
  const double started = emscripten_get_now();
  scene.Step(frameTime);
  ++steps;
  const bool draw = pacer.ShouldDraw(scene);
  if (draw) {
    renderer.DrawFrame(scene);
    SDL_RenderPresent(window.Renderer());
    // The count rises on each drawn frame, hook or not, so a hook set after the first one never
    // runs.
    if (drawn++ == 0 && firstFrameHook)
      firstFrameHook();
  }
  pacer.FrameDone(scene, draw);
  if (frameMilliseconds.size() < TimedFrames)
    frameMilliseconds.push_back(emscripten_get_now() - started);
}

}  // namespace Quorlane::Engine::Web
