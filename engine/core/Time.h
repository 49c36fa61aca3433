#pragma once

#include <cstdint>

namespace Quorlane::Engine {

// The scene's clock. Frame time is the step's frame time times the time scale; unscaled
// values ignore the scale. The frame count starts at 0 and is 1 during the first step.
class Time {
 public:
  float DeltaTime() const { return deltaTime; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime; }
  double Seconds() const { return seconds; }
  double UnscaledSeconds() const { return unscaledSeconds; }
  std::uint64_t FrameCount() const { return frameCount; }

  float TimeScale() const { return timeScale; }
  void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }

  void Advance(float frameTime) {
    unscaledDeltaTime = frameTime;
    deltaTime = frameTime * timeScale;
    unscaledSeconds += frameTime;
    seconds += deltaTime;
    ++frameCount;
  }

 private:
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double seconds = 0.0;
  double unscaledSeconds = 0.0;
  std::uint64_t frameCount = 0;
};

}  // namespace Quorlane::Engine
