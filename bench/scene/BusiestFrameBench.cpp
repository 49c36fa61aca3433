// The busiest moment of play (bench/scene/BusiestMoment.h). Every frame of that moment is timed on
// its own (Scene::Step and Scene::RebuildGraphics, as a drawn frame runs them).
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/scene/BusiestMoment.h"
#include "bench/support/AllocationCounter.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

using namespace Glimmerhop::Bench;

namespace {

double Percentile(std::vector<double> values, double p) {
  if (values.empty())
    return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  return values[index];
}

// A sum over the ids of every component below `object`: it moves when one is added, also
// when another is removed in the same frame.
std::uint64_t ComponentIdsBelow(const Engine::UiObject& object) {
  std::uint64_t sum = 0;
  for (const Engine::Component* component : object.Components()) {
    const Engine::HandleId id = component->GetHandleId();
    sum += (std::uint64_t{id.index} << 32 | id.generation) * 0x9E3779B97F4A7C15ull;
  }
  for (const Engine::UiObject* child : object.Children())
    sum += ComponentIdsBelow(*child);
  return sum;
}

// What lives in the scene: a frame that leaves it as it found it only played what was
// already running. One that starts or ends a tween, a routine, a sound's task or a timer,
// or creates or destroys an object, changes it; those frames may allocate.
struct Census {
  std::size_t objects = 0;
  std::uint64_t components = 0;
  std::size_t routines = 0;
  std::size_t timers = 0;
  std::size_t tasks = 0;
  std::size_t selected = 0;
  std::size_t sounds = 0;

  static Census Of(const Session& session) {
    Engine::Scene& scene = session.Scene();
    Census census;
    census.objects = scene.ObjectCount();
    for (const Engine::UiObject* root : scene.Roots())
      census.components += ComponentIdsBelow(*root);
    census.routines = scene.Routines().LiveCount();
    census.timers = scene.Tasks().TimerCount();
    census.tasks = scene.Tasks().DetachedCount();
    // A letter picked up starts its sound, which may take the place of the last one.
    census.selected = session.SelectedCount();
    census.sounds = session.SoundRecords();
    return census;
  }

  friend bool operator==(const Census&, const Census&) = default;
};

void RunBusiestMoment(benchmark::State& state, const fs::path& dataBase,
                      Session::FrameSaves saves = Session::FrameSaves::InBackground) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMicros;
  std::vector<double> frameAllocations;
  std::vector<double> steadyAllocations;
  std::vector<double> eventAllocations;
  std::vector<double> runWorstMicros;
  for (auto _ : state) {
    state.PauseTiming();
    Session session(dataBase, saves);
    Engine::Scene& scene = session.Scene();
    const std::size_t firstFrame = frameMicros.size();
    state.ResumeTiming();
    for (int frame = 0; frame < MomentFrames; ++frame) {
      session.QueueInputOfFrame(frame);
      state.PauseTiming();
      const Census before = Census::Of(session);
      state.ResumeTiming();
      const Glimmerhop::Bench::AllocationScope allocations;
      const auto start = Clock::now();
      scene.Step(FrameTime);
      scene.RebuildGraphics();
      const auto end = Clock::now();
      const auto allocated = static_cast<double>(allocations.Allocations());
      frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      frameAllocations.push_back(allocated);
      state.PauseTiming();
      (Census::Of(session) == before ? steadyAllocations : eventAllocations).push_back(allocated);
      state.ResumeTiming();
    }
    runWorstMicros.push_back(
        *std::max_element(frameMicros.begin() + firstFrame, frameMicros.end()));
  }
  const auto allocating = [](const std::vector<double>& counts) {
    return static_cast<double>(
        std::count_if(counts.begin(), counts.end(), [](double n) { return n > 0; }));
  };
  state.counters["median_us"] = Percentile(frameMicros, 0.5);
  state.counters["worst_us"] = Percentile(frameMicros, 1.0);
  // The worst frame of a typical run: a floor that one unlucky run does not move.
  state.counters["run_worst_median_us"] = Percentile(runWorstMicros, 0.5);
  // How often the machine or the disk pushed a frame past the target, whatever its work.
  state.counters["frames_over_500us"] = static_cast<double>(
      std::count_if(frameMicros.begin(), frameMicros.end(), [](double us) { return us > 500.0; }));
  state.counters["allocs_median"] = Percentile(frameAllocations, 0.5);
  state.counters["allocs_worst"] = Percentile(frameAllocations, 1.0);
  state.counters["frames_allocating"] = allocating(frameAllocations);
  state.counters["frames"] = static_cast<double>(frameMicros.size());
  // Steady playback: frames that only advanced what was already running.
  state.counters["steady_frames"] = static_cast<double>(steadyAllocations.size());
  state.counters["steady_allocs_worst"] = Percentile(steadyAllocations, 1.0);
  state.counters["steady_frames_allocating"] = allocating(steadyAllocations);
  state.counters["event_allocs_worst"] = Percentile(eventAllocations, 1.0);
}
// The data folder on the disk: the level's end and its coins hand one save a frame to the
// writer thread, which flushes it while the frames go on.
void BM_BusiestFrame(benchmark::State& state) {
  RunBusiestMoment(state, fs::temp_directory_path());
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same, each frame waiting for its save to reach the disk, as a headless run does to be
// replayed frame for frame: what the writer thread takes off the frame.
void BM_BusiestFrameAwaitingTheDisk(benchmark::State& state) {
  RunBusiestMoment(state, fs::temp_directory_path(), Session::FrameSaves::Awaited);
}
BENCHMARK(BM_BusiestFrameAwaitingTheDisk)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same moment with the data folder in memory, where a flush costs nothing: the frame's
// own work, apart from what the disk takes at the time (the save row measures that).
void BM_BusiestFrameInMemory(benchmark::State& state) {
  const fs::path memory = "/dev/shm";
  std::error_code error;
  RunBusiestMoment(state, fs::is_directory(memory, error) ? memory : fs::temp_directory_path());
}
BENCHMARK(BM_BusiestFrameInMemory)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same moment in a real window (run it under xvfb-run: skipped without a display), timed
// as the browser's frame loop times its own: step, draw and present, with the window's
// renderer (the label names it) at the window's size, and no wait for the display's refresh,
// which is not the loop's work. Each run draws its first frame before the moment, as the
// game has long drawn the level by then.
void BM_BusiestMomentInAWindow(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  if (!Engine::Sdl::SdlWindow::DisplayAvailable()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  Engine::Sdl::SdlWindow::Settings settings;
  settings.vsync = false;
  Engine::Sdl::SdlWindow window(settings);
  if (!window.IsOpen()) {
    state.SkipWithError("no window could be opened");
    return;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(window.Renderer(), &info);
  const Engine::Vector2 drawable = window.DrawableSize();
  state.SetLabel(
      fmt::format("{} {:.0f}x{:.0f}", info.name ? info.name : "?", drawable.x, drawable.y));
  std::vector<double> frameMillis;
  for (auto _ : state) {
    state.PauseTiming();
    Session session;
    Engine::Sdl::SdlRenderer::Settings drawing;
    drawing.screenSize = window.ScreenSize();
    Engine::Sdl::SdlRenderer renderer(window.Renderer(), drawing);
    renderer.DrawFrame(session.Scene());
    SDL_RenderPresent(window.Renderer());
    state.ResumeTiming();
    for (int frame = 0; frame < MomentFrames; ++frame) {
      session.QueueInputOfFrame(frame);
      const auto start = Clock::now();
      session.Scene().Step(FrameTime);
      renderer.DrawFrame(session.Scene());
      SDL_RenderPresent(window.Renderer());
      const auto end = Clock::now();
      frameMillis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      SDL_PumpEvents();
    }
  }
  state.counters["median_ms"] = Percentile(frameMillis, 0.5);
  state.counters["worst_ms"] = Percentile(frameMillis, 1.0);
  state.counters["frames"] = static_cast<double>(frameMillis.size());
}
BENCHMARK(BM_BusiestMomentInAWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
