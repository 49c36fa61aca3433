// The busiest moment of play on the real scene, shared by the frame and drawing
// benchmarks: the last word of a 7-letter level is released, so its letters are revealed
// with coin flights, the level ends, five extra words fly to the counter as coins and the
// level-complete dialog opens, while the player already drags a smoothed line across the
// wheel.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/ScenarioPlayer.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scene.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "playfield/WheelComponent.h"
#include "playfield/WheelLetter.h"
#include "scene/GameScene.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"
#include "util/Vector.h"

namespace Glimmerhop::Bench {

namespace fs = std::filesystem;
using namespace Quorlane;
using Kind = Engine::PointerInputEvent::Kind;
using Libraries::Vector2;

constexpr float FrameTime = Game::ScenarioPlayer::FrameTime;
// Three seconds: the reveal, the flights and the dialog's entry are all over by then.
constexpr int MomentFrames = 180;

// One game on the bench's own catalogue, played up to the moment before the last release.
class Session {
 public:
  using FrameSaves = Manager::GameStateManager::FrameSaves;

  // `dataBase` holds the data folder: the saves of the moment are flushed to its disk.
  // `saves` InBackground is the game in a window: a frame hands its save to the writer
  // thread and goes on.
  explicit Session(const fs::path& dataBase = fs::temp_directory_path(),
                   FrameSaves saves = FrameSaves::InBackground) {
    const fs::path folder = dataBase / "glimmerhop-bench-scene";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    Libraries::Random::SetGlobalSeed(7);
    Libraries::Extensions::EnumerableExtensions::Seed(7);
    Engine::Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = folder;
    settings.assetsFolder = GLIMMER_BENCH_DATA_DIR "/busiest";
    platform = std::make_unique<Engine::Headless::HeadlessPlatform>(settings);
    platform->Clock().Set(Libraries::DateTime{2024, 3, 10, 15, 42, 7});
    services = std::make_unique<Engine::Headless::HeadlessGameServices>();
    Game::SceneValues values;
    values.LineCubicSpline = true;
    game = std::make_unique<Game::GameScene>(values);
    game->State().SetFrameSaves(saves);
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

  // Plays the first `frames` frames of the moment.
  void PlayMoment(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      QueueInputOfFrame(frame);
      Scene().Step(FrameTime);
    }
  }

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

}  // namespace Glimmerhop::Bench
