/*
 * Builds a scene in which coin payments can be followed through to the saved state, the counter's
 * text and the recorded sounds. SetUp leaves the root inactive; a derived fixture adds its own
 * objects under it and then calls Activate, after which Run advances game time in fixed steps. The
 * audio recorder and the fixed clock take the place of the platform's own through a table
 * installed for the life of the fixture. Time in the scene moves with the frames, while the date
 * stays put.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animation/UiObjectExtensions.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "flow/GameManager.h"
#include "flow/Wiring.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "playfield/CoinCounterComponent.h"
#include "services/AudioManager.h"
#include "tests/support/FrameLoop.h"
#include "tests/support/FrameSaves.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"

// A small scene in which coins can land: the real coin manager, saved state, coin counter
// and audio manager (with recorded sounds), under an inactive root that the test fills
// with what it needs and then activates. The loop runs at a fixed 60 frames per second.
class CoinFlightFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    folder = Quorlane::Testing::CaseFolder("playfield") / "data";
    // Set before the state manager is created, so that its reads and writes go to this case's
    // folder.
    Quorlane::Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder);
    state = std::make_unique<Quorlane::Manager::GameStateManager>();
    Quorlane::Testing::BatchSavesPerFrame(scene, state);

    // Sound times are taken from the scene's clock, so Plays can be compared with the seconds
    // passed to Run.
    audio.FollowTime(scene.GetTime());

    // Components added under an inactive root do not start yet, which leaves time to fill in their
    // references.
    root = &scene.CreateObject("Root", nullptr, Quorlane::Engine::Activation::Inactive);
    scene.CreateObject("Game", root).AddComponent<Quorlane::Manager::GameManager>();

    auto& audioObject = scene.CreateObject("Audio", root);
    auto& sounds = audioObject.AddComponent<Assets::Scripts::Manager::AudioManager>();
    // Each clip is named after its field, and that name is what a test passes to Plays.
    sounds.PlaceLetter = &Sound(audioObject, "PlaceLetter");
    sounds.Coin = &Sound(audioObject, "Coin");
    sounds.Click = &Sound(audioObject, "Click");

    counter = &Place(scene.CreateObject("CoinCounter", root), {400.0f, 900.0f}, {100.0f, 50.0f});
    auto& counterComponent = counter->AddComponent<Quorlane::UX::Component::CoinCounterComponent>();
    // The text sits on the counter object itself, where CounterText looks it up.
    counterComponent.CoinsText = &counter->AddComponent<Quorlane::Engine::TextElement>();
  }

  void TearDown() override {
    // The manager goes before its folder is deleted, so it never outlives the files it works on.
    state.reset();
    std::filesystem::remove_all(folder.parent_path());
  }

  // An object with a layout rectangle at `position` of the given size.
  static Quorlane::Engine::UiObject& Place(Quorlane::Engine::UiObject& object,
                                           Quorlane::Libraries::Vector2 position,
                                           Quorlane::Libraries::Vector2 size) {
    using Quorlane::Libraries::Extensions::UiObjectExtensions;
    // Returns the same object after placing it, so that a call can wrap CreateObject and feed
    // straight into an assignment.
    UiObjectExtensions::GetLayoutRect(object).SetAnchoredPosition(position);
    UiObjectExtensions::SetDimensions(object, size);
    return object;
  }

  void Activate() { Quorlane::Testing::Activate(scene, *root, kFrame); }
  void Run(float seconds) { Quorlane::Testing::RunSeconds(scene, seconds, kFrame); }

  int Coins() const { return state->Settings.CoinsAvailable; }
  std::string CounterText() const {
    return counter->GetComponent<Quorlane::Engine::TextElement>()->Text();
  }
  // Times, in seconds of game time, at which `clip` started.
  std::vector<double> Plays(const std::string& clip) const {
    std::vector<double> times;
    for (const auto& record : audio.Records()) {
      // The recorder may hold other actions too; the filter keeps the starts of the named clip, in
      // the order they were recorded.
      if (record.action == Quorlane::Engine::Headless::RecordingAudioOutput::Action::Play &&
          record.clip == clip)
        times.push_back(record.time);
    }
    return times;
  }

  Quorlane::Engine::Scene scene;
  Quorlane::Engine::Headless::RecordingAudioOutput audio;
  // The scene owns the objects; these two are plain pointers, null until SetUp and valid as long
  // as the scene lives.
  Quorlane::Engine::UiObject* root = nullptr;
  Quorlane::Engine::UiObject* counter = nullptr;
  std::unique_ptr<Quorlane::Manager::GameStateManager> state;

 private:
  Quorlane::Engine::AudioSource& Sound(Quorlane::Engine::UiObject& parent,
                                       const std::string& name) {
    auto& source = scene.CreateObject(name, &parent).AddComponent<Quorlane::Engine::AudioSource>();
    source.SetClip(Quorlane::Engine::AudioClip{name, 0.5f});
    return source;
  }

  Quorlane::Libraries::FixedClock clock{Quorlane::Libraries::DateTime{2024, 3, 10, 12, 0, 0}};
  // Starts from the installed table and swaps just the audio and the clock, leaving the other
  // entries as they were. It holds pointers to both, so they must be declared above it: members
  // are built in that order and destroyed in reverse.
  Quorlane::Engine::ScopedPlatform platform{[this] {
    Quorlane::Engine::PlatformTable table = Quorlane::Engine::Platform::Installed();
    table.audio = &audio;
    table.clock = &clock;
    return table;
  }()};
  std::filesystem::path folder;
};
