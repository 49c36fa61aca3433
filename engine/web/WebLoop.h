#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"

namespace Quorlane::Engine {
class Scene;
}
namespace Quorlane::Engine::Sdl {
class SdlWindow;
}

namespace Quorlane::Engine::Web {

// The browser's frame loop: the desktop loop's window, renderer, input and pacing, run from
// the browser's animation frames, since a page must hand control back after every frame.
// Each animation frame takes the queued SDL events; a frame with no event and no work due
// (the pacer's wait) neither steps nor draws, so a scene at rest costs only the check.
//
// Frame times follow the desktop loop: the real time since the last step, at most
// MaxFrameTime, except after a rest, whose whole length counts for the timed wait it ends.
class WebLoop {
 public:
  static constexpr float MaxFrameTime = 0.1f;
  // A wait longer than this counts as a rest rather than a frame.
  static constexpr int FrameMilliseconds = 16;

  // `scene` and `window` must outlive this object; the window must be open.
  WebLoop(Scene& scene, Sdl::SdlWindow& window);
  ~WebLoop();
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Asks the browser for animation frames and returns at once; the frames go on after
  // main has returned, so this object must then live on (until Stop() or the page closes).
  void Start();
  void Stop();

  // Called with every event the loop does not use itself (keys, for keyboard play).
  void SetEventHook(std::function<void(const SDL_Event&)> hook) { eventHook = std::move(hook); }
  // Called once, right after the first frame has been presented.
  void SetFirstFrameHook(std::function<void()> hook) { firstFrameHook = std::move(hook); }

  // The loop's own work per frame (step, draw and present, not the wait for the next
  // animation frame) over the frames that stepped since the last call, which starts anew.
  struct FrameTimes {
    std::size_t frames = 0;
    double medianMilliseconds = 0.0;
    double worstMilliseconds = 0.0;
  };
  FrameTimes TakeFrameTimes();

  std::uint64_t StepCount() const { return steps; }
  std::uint64_t DrawnFrames() const { return drawn; }

 private:
  static void AnimationFrame(void* loop);
  void RunFrame();
  void HandleEvent(const SDL_Event& event);
  void StepAndDraw(float frameTime);

  Scene& scene;
  Sdl::SdlWindow& window;
  Sdl::SdlRenderer renderer;
  Sdl::SdlInput input;
  Sdl::FramePacer pacer;
  std::function<void(const SDL_Event&)> eventHook;
  std::function<void()> firstFrameHook;
  bool running = false;
  bool rested = false;
  Uint64 lastStep = 0;
  std::uint64_t steps = 0;
  std::uint64_t drawn = 0;
  // Kept to its first capacity, so that timing a frame never allocates in it.
  std::vector<double> frameMilliseconds;
};

}  // namespace Quorlane::Engine::Web
