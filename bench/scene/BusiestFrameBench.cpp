// The busiest moment of play on the real scene: the last word of a 7-letter level is
// released, so its letters are revealed with coin flights, the level ends, five extra words
// fly to the counter as coins and the level-complete dialog opens, while the player already
// drags a smoothed line across the wheel. Every frame of that moment is timed on its own
// (Scene::Step and Scene::RebuildGraphics, as a drawn frame runs them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/LayoutRect.h"
#include "engine/PointerEvents.h"
#include "engine/PointerRouter.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "persistence/StorageUtility.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "scene/GameScene.h"
#include "scene/ScenarioPlayer.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"
#include "util/Resources.h"
#include "util/Vector.h"

namespace fs = std::filesystem;
using namespace Quorlane;
using Kind = Engine::PointerInputEvent::Kind;
using Libraries::Vector2;

namespace {

constexpr float FrameTime = Game::ScenarioPlayer::FrameTime;
// Three seconds: the reveal, the flights and the dialog's entry are all over by then.
constexpr int MomentFrames = 180;

// One game on the bench's own catalogue, played up to the moment before the last release.
class Session {
 public:
  Session() {
    const fs::path folder = fs::temp_directory_path() / "glimmerhop-bench-scene";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    Libraries::Random::SetGlobalSeed(7);
    Libraries::Extensions::EnumerableExtensions::Seed(7);
    Libraries::Resources::SetAssetsFolder(GLIMMER_BENCH_DATA_DIR "/busiest");
    Engine::Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = folder;
    platform = std::make_unique<Engine::Headless::HeadlessPlatform>(settings);
    platform->Clock().Set(Libraries::DateTime{2024, 3, 10, 15, 42, 7});
    services = std::make_unique<Engine::Headless::HeadlessGameServices>();
    Game::SceneValues values;
    values.LineCubicSpline = true;
    game = std::make_unique<Game::GameScene>(values);
    platform->Audio().FollowTime(game->GetScene().GetTime());
    player = std::make_unique<Game::ScenarioPlayer>(*game, Game::ScenarioSources{}, output);
    player->Frames(1);
    player->Press("PlayButton");
    player->Wait(1.0f);
    for (const char* word : {"DEAL", "AIDS", "SALT", "TIDE", "LIST", "SLID", "IDLE"}) {
      player->Spell(word);
      player->Wait(1.5f);
    }
    // DETAILS pressed and dragged, but not yet released.
    for (char letter : std::string("DETAILS")) {
      path.push_back(CentreOf(letter));
    }
    Queue(Kind::MouseButtonDown, path.front());
    player->Frames(1);
    for (std::size_t i = 1; i < path.size(); ++i) {
      Queue(Kind::MouseMove, path[i]);
      player->Frames(1);
    }
  }

  ~Session() {
    player.reset();
    game.reset();
    services.reset();
    platform.reset();
  }

  Engine::Scene& Scene() const { return game->GetScene(); }
  std::size_t SelectedCount() const { return game->Wheel->SelectedLetters().size(); }
  std::size_t SoundRecords() const { return platform->Audio().Records().size(); }

  // The release of DETAILS; then, from the next frame on, a new drag round the wheel.
  void QueueInputOfFrame(int frame) {
    if (frame == 0) {
      Queue(Kind::MouseButtonUp, path.back());
    } else if (frame == 1) {
      Queue(Kind::MouseButtonDown, path.front());
    } else {
      const float angle = static_cast<float>(frame) * 0.08f;
      const Vector2 centre = WheelCentre();
      Queue(Kind::MouseMove,
            {centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
    }
  }

 private:
  Vector2 ScreenCentre(const Engine::UiObject& object) const {
    const Engine::LayoutRect* rect = object.GetLayoutRect();
    return rect->LocalToScreenPoint(rect->GetRect().Center());
  }

  Vector2 CentreOf(char letter) {
    for (const auto& handle : game->Wheel->WheelLetters()) {
      const auto* wheelLetter = handle.Get();
      if (wheelLetter && wheelLetter->Text && wheelLetter->Text->Text() == std::string(1, letter)) {
        return ScreenCentre(wheelLetter->Object());
      }
    }
    throw std::runtime_error(std::string("the wheel lacks ") + letter);
  }

  Vector2 WheelCentre() {
    if (!wheelCentre) {
      Vector2 sum{};
      for (const Vector2& p : path)
        sum = {sum.x + p.x, sum.y + p.y};
      wheelCentre =
          Vector2{sum.x / static_cast<float>(path.size()), sum.y / static_cast<float>(path.size())};
      radius = std::hypot(path.front().x - wheelCentre->x, path.front().y - wheelCentre->y);
    }
    return *wheelCentre;
  }

  void Queue(Kind kind, Vector2 point) {
    game->GetScene().Input().Queue(Engine::PointerInputEvent{kind, point, 0});
  }

  std::ostringstream output;
  std::unique_ptr<Engine::Headless::HeadlessPlatform> platform;
  std::unique_ptr<Engine::Headless::HeadlessGameServices> services;
  std::unique_ptr<Game::GameScene> game;
  std::unique_ptr<Game::ScenarioPlayer> player;
  std::vector<Vector2> path;
  std::optional<Vector2> wheelCentre;
  float radius = 0.0f;
};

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

void BM_BusiestFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMicros;
  std::vector<double> frameAllocations;
  std::vector<double> steadyAllocations;
  std::vector<double> eventAllocations;
  for (auto _ : state) {
    state.PauseTiming();
    Session session;
    Engine::Scene& scene = session.Scene();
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
  }
  const auto allocating = [](const std::vector<double>& counts) {
    return static_cast<double>(
        std::count_if(counts.begin(), counts.end(), [](double n) { return n > 0; }));
  };
  state.counters["median_us"] = Percentile(frameMicros, 0.5);
  state.counters["worst_us"] = Percentile(frameMicros, 1.0);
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
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
