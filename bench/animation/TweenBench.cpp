#include <benchmark/benchmark.h>

#include <vector>

#include "animation/UIAnimation.h"
#include "bench/support/AllocationCounter.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"

using namespace Quorlane::Engine;
using Quorlane::Libraries::Animation::UIAnimation;

// 200 objects, each moving along x, stepped at 60 frames a second. The passes
// are long enough that none ends during the measurement: this is steady playback, which
// must not touch the heap.
static void BM_SteadyPlaybackOf200Tweens(benchmark::State& state) {
  constexpr int Objects = 200;
  constexpr float Frame = 1.0f / 60.0f;
  Scene scene;
  HeadlessDriver driver(scene);
  UiObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<LayoutRect>();
  for (int i = 0; i < Objects; ++i) {
    UiObject& tile = scene.CreateObject("Tile", &canvas);
    auto& layout = tile.AddComponent<LayoutRect>();
    UIAnimation::PositionX(layout, 0.0f, 1000.0f, 1.0e6f).Play();
  }
  // Past the first-frame steps and the growth of the engine's per-step lists.
  driver.RunFrames(3, Frame);

  Glimmerhop::Bench::AllocationScope allocations;
  for (auto _ : state)
    driver.RunFrame(Frame);
  state.counters["allocs/frame"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
  state.counters["tweens"] = Objects;
}
BENCHMARK(BM_SteadyPlaybackOf200Tweens);
