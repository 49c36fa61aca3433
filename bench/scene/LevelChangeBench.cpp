// A level change on the shipped catalogue, as a player makes it: every word of the level is
// spelled, the level-complete dialog opens and Next is pressed. Each frame from the press
// until the next level has settled is timed; the worst is reported apart for changes that
// keep the level set's background picture and for those that bring a new one. Headless, so
// the pictures are decoded by the headless image decoder; saves are handed to the writer
// thread as in a window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/ScenarioPlayer.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "flow/GameScreen.h"
#include "model/UXLevel.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "scene/GameScene.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"

namespace {

namespace fs = std::filesystem;
using namespace Quorlane;

// The last levels of the first set and the first of the second: four changes that keep the
// picture, then one that brings the next set's.
constexpr int FirstLevel = 9;
constexpr int Changes = 5;
constexpr int SettleFrames = 60;

class LevelRun {
 public:
  LevelRun() {
    const fs::path folder = fs::temp_directory_path() / "glimmerhop-bench-level-change";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    Libraries::Random::SetGlobalSeed(7);
    Libraries::Extensions::EnumerableExtensions::Seed(7);
    Engine::Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = folder;
    settings.assetsFolder = GLIMMER_ASSETS_DIR;
    platform = std::make_unique<Engine::Headless::HeadlessPlatform>(settings);
    platform->Clock().Set(Libraries::DateTime{2024, 3, 10, 15, 42, 7});
    services = std::make_unique<Engine::Headless::HeadlessGameServices>();
    game = std::make_unique<Quorlane::Game::GameScene>(Quorlane::Game::SceneValues{});
    game->State().SetFrameSaves(Manager::GameStateManager::FrameSaves::InBackground);
    platform->Audio().FollowTime(game->GetScene().GetTime());
    player = std::make_unique<Quorlane::Game::ScenarioPlayer>(
        *game, Quorlane::Game::ScenarioSources{}, output);
    player->Frames(1);
    player->SetLevel(FirstLevel);
    player->Press("PlayButton");
    player->Wait(1.0f);
  }

  ~LevelRun() {
    player.reset();
    game.reset();
    services.reset();
    platform.reset();
  }

  std::string Background() const {
    return game->GameScreen->CurrentLevel()->BackgroundImageName.value_or("");
  }

  // Solves the level on screen and waits for the dialog's Next button to be pressable.
  void Solve() {
    const auto level = game->GameScreen->CurrentLevel();
    // A word spelled while the last one is still being revealed may go unheard: try again.
    for (int pass = 0; pass < 3 && !level->IsGameOver(); ++pass) {
      for (const auto& word : level->Words) {
        if (word.ActualWord && !level->IsWordFound(*word.ActualWord)) {
          player->Spell(*word.ActualWord);
          player->Wait(1.0f);
        }
      }
    }
    // The button fades in once the dialog's progress has filled.
    for (int frame = 0; frame < 600 && !player->FindActive("NextLevelButton"); ++frame)
      player->Frames(1);
    player->Wait(1.0f);
    if (!level->IsGameOver())
      throw std::runtime_error("level not solved: " + player->Dump());
  }

  // Presses Next, then steps the next level in; the worst frame's time, in microseconds.
  double NextLevel() {
    double worst = Timed([&] { player->Press("NextLevelButton"); });
    for (int frame = 0; frame < SettleFrames; ++frame)
      worst = std::max(worst, Timed([&] { player->Frames(1); }));
    return worst;
  }

 private:
  template <typename Step>
  static double Timed(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
  }

  std::ostringstream output;
  std::unique_ptr<Engine::Headless::HeadlessPlatform> platform;
  std::unique_ptr<Engine::Headless::HeadlessGameServices> services;
  std::unique_ptr<Quorlane::Game::GameScene> game;
  std::unique_ptr<Quorlane::Game::ScenarioPlayer> player;
};

void Play(benchmark::State& state, std::vector<double>& same, std::vector<double>& changed) {
  LevelRun run;
  double seconds = 0.0;
  for (int change = 0; change < Changes; ++change) {
    run.Solve();
    const std::string before = run.Background();
    const auto start = std::chrono::steady_clock::now();
    const double worst = run.NextLevel();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    (run.Background() == before ? same : changed).push_back(worst);
  }
  state.SetIterationTime(seconds);
}

void BM_LevelChange(benchmark::State& state) {
  std::vector<double> same;
  std::vector<double> changed;
  for (auto _ : state) {
    try {
      Play(state, same, changed);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  if (same.empty() || changed.empty()) {
    state.SkipWithError("the levels played did not both keep and change the picture");
    return;
  }
  state.counters["worst_same_picture_us"] = *std::max_element(same.begin(), same.end());
  state.counters["worst_new_picture_us"] = *std::max_element(changed.begin(), changed.end());
}
BENCHMARK(BM_LevelChange)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
