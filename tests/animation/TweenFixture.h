#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <vector>

#include "animation/UIAnimation.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "util/Log.h"

namespace Quorlane::Libraries::Animation::Testing {

using Floats = std::vector<float>;

inline constexpr float Tolerance = 1e-3f;

// For Pointwise over recorded values.
MATCHER(NearlyEqual, "") {
  return std::abs(std::get<0>(arg) - std::get<1>(arg)) < Tolerance;
}

// One scene with one laid-out object, stepped with fixed frame times.
class TweenFixture : public ::testing::Test {
 protected:
  using Anim = UIAnimation;

  // Steps `frames` frames of `frameTime` and returns the value `read` gave after each.
  template <typename Read>
  auto Record(int frames, float frameTime, Read read) {
    std::vector<decltype(read())> seen;
    for (int i = 0; i < frames; ++i) {
      driver.RunFrame(frameTime);
      seen.push_back(read());
    }
    return seen;
  }

  float X() const { return rect.AnchoredPosition().x; }
  float Y() const { return rect.AnchoredPosition().y; }
  std::uint64_t FrameCount() const { return scene.GetTime().FrameCount(); }

  Libraries::LogCapture log;
  Engine::Scene scene;
  Engine::HeadlessDriver driver{scene};
  Engine::UiObject& object = scene.CreateObject("Panel");
  Engine::LayoutRect& rect = object.AddComponent<Engine::LayoutRect>();
};

}  // namespace Quorlane::Libraries::Animation::Testing
