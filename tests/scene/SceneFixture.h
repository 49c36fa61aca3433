#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/ScenarioPlayer.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "flow/GameScreen.h"
#include "model/UXLevel.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "scene/GameScene.h"
#include "tests/support/ScratchFolder.h"
#include "util/DateTime.h"
#include "util/EnumerableExtensions.h"
#include "util/Random.h"

// The real scene on a headless platform with recording services, a data folder of its own
// per case and a fixed date, played through the scenario player as a player would.
class SceneTest : public ::testing::Test {
 protected:
  using Json = nlohmann::json;
  static constexpr Quorlane::Libraries::DateTime kToday{2024, 3, 10, 15, 42, 7};

  static std::filesystem::path FixtureAssets() {
    return std::filesystem::path(GLIMMER_TEST_DATA_DIR) / "scene";
  }
  static std::filesystem::path ShippedAssets() { return GLIMMER_ASSETS_DIR; }

  void SetUp() override {
    folder = Quorlane::Testing::CaseFolder("scene") / "data";
    std::filesystem::create_directories(folder);
    Quorlane::Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    Quorlane::Libraries::Random::SetGlobalSeed(7);
    Quorlane::Libraries::Extensions::EnumerableExtensions::Seed(7);
  }

  void TearDown() override {
    Stop();
    std::filesystem::remove_all(folder.parent_path());
  }

  // Starts the game on `assets` (the fixture catalogue unless told otherwise) and runs its
  // first frame: the home screen with the coin counter.
  void Start(const std::filesystem::path& assets = FixtureAssets()) {
    Quorlane::Engine::Headless::HeadlessPlatform::Settings settings;
    settings.application.dataFolder = folder;
    settings.assetsFolder = assets;
    platform = std::make_unique<Quorlane::Engine::Headless::HeadlessPlatform>(settings);
    platform->Clock().Set(today);
    services = std::make_unique<Quorlane::Engine::Headless::HeadlessGameServices>();
    if (adNetwork) {
      Quorlane::Engine::PlatformTable table = Quorlane::Engine::Platform::Installed();
      table.ads = adNetwork;
      ads.emplace(table);
    }
    game = std::make_unique<Quorlane::Game::GameScene>();
    platform->Audio().FollowTime(game->GetScene().GetTime());
    Quorlane::Game::ScenarioSources sources;
    sources.Audio = &platform->Audio();
    auto* recorded = services.get();
    auto* urls = &platform->Urls();
    sources.Events = [recorded] { return recorded->EngineAnalytics().Events(); };
    sources.Urls = [urls] { return urls->Opened(); };
    sources.PendingReminders = [recorded] {
      return static_cast<int>(recorded->Notifications().Scheduled().size());
    };
    player = std::make_unique<Quorlane::Game::ScenarioPlayer>(*game, sources, output);
    player->Frames(1);
  }

  // Closes the game as the player would, keeping the data folder.
  void Stop() {
    player.reset();
    game.reset();
    ads.reset();
    services.reset();
    platform.reset();
  }

  void Restart(const std::filesystem::path& assets = FixtureAssets()) {
    Stop();
    Start(assets);
  }

  // A first start records today's gift; the next start is on the following day.
  void StartOnTheNextDay() {
    Start();
    Stop();
    today = kToday.AddDays(1);
    Start();
  }

  // Play pressed and the game screen's entry animations over.
  void Play() {
    player->Press("PlayButton");
    player->Wait(1.0f);
  }

  void Spell(const std::string& word, float settle = 1.5f) {
    player->Spell(word);
    player->Wait(settle);
  }

  // Every word of the level on screen, and time for its end to bring up its dialog.
  void SolveTheLevel() {
    const auto level = game->GameScreen->CurrentLevel();
    ASSERT_NE(level, nullptr);
    std::vector<std::string> words;
    for (const auto& word : level->Words)
      words.push_back(word.ActualWord.value_or(""));
    for (const std::string& word : words)
      Spell(word);
    player->Wait(3.0f);
  }

  // The level solved, then on through the level-complete dialog, its level-set bonus included
  // when one is due.
  void SolveAndGoOn() {
    SolveTheLevel();
    if (HasFatalFailure())
      return;
    ASSERT_EQ(Dump()["dialogs"], Json::array({"LevelCompleteDialog"}));
    player->Press("NextLevelButton");
    player->Wait(4.0f);
  }

  Json Dump() { return Json::parse(player->Dump()); }

  Quorlane::Model::Data::GameState& State() { return game->State().Settings; }

  // The save file as a fresh read would see it.
  Quorlane::Model::Data::GameState Saved() {
    Quorlane::Manager::GameStateManager* current = Quorlane::Manager::GameStateManager::Instance;
    Quorlane::Model::Data::GameState saved;
    {
      Quorlane::Manager::GameStateManager reader;
      saved = reader.Settings;
    }
    Quorlane::Manager::GameStateManager::Instance = current;
    return saved;
  }

  std::filesystem::path folder;
  // The calendar date of the next Start.
  Quorlane::Libraries::DateTime today = kToday;
  // Installed over the recording network for the next Start when set; not owned.
  Quorlane::Engine::AdNetwork* adNetwork = nullptr;
  std::ostringstream output;
  std::unique_ptr<Quorlane::Engine::Headless::HeadlessPlatform> platform;
  std::unique_ptr<Quorlane::Engine::Headless::HeadlessGameServices> services;
  std::optional<Quorlane::Engine::ScopedPlatform> ads;
  std::unique_ptr<Quorlane::Game::GameScene> game;
  std::unique_ptr<Quorlane::Game::ScenarioPlayer> player;
};
