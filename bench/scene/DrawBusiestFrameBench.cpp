// One drawn frame of the busiest moment (bench/scene/BusiestMoment.h) with the software
// renderer at the reference size, 1080 x 1920: what a phone without a GPU would pay.
#include <benchmark/benchmark.h>

#include "bench/scene/BusiestMoment.h"
#include "engine/sdl/OffscreenTarget.h"

using namespace Glimmerhop::Bench;

namespace {

// The level-complete dialog is entering, coins and letters are in flight and the line
// follows the finger: the frame with the most on screen.
constexpr int BusiestFrame = 50;

void BM_DrawBusiestFrame(benchmark::State& state) {
  Session session;
  session.PlayMoment(BusiestFrame);
  Engine::Sdl::OffscreenTarget target(1080, 1920);
  if (!target.IsValid()) {
    state.SkipWithError("no software renderer");
    return;
  }
  // The first draw uploads textures and renders texts, the second prepares the copies of
  // what held still; later frames reuse them.
  target.Draw(session.Scene());
  target.Draw(session.Scene());
  for (auto _ : state)
    target.Draw(session.Scene());
  const auto stats = target.Renderer().LastFrame();
  state.counters["quads"] = stats.quads;
  state.counters["texts"] = stats.texts;
  state.counters["meshes"] = stats.meshes;
  const auto& copies = target.Renderer().Copies();
  state.counters["prepared"] = static_cast<double>(copies.Size());
  state.counters["prepared_MiB"] = static_cast<double>(copies.Bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DrawBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace
