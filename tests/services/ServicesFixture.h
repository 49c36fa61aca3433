#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "persistence/GameStateManager.h"
#include "persistence/StorageUtility.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"
#include "util/Log.h"

namespace Quorlane::Testing {

// A box that takes the pointer, its lower-left corner at (x, y) of its parent.
inline Engine::UiObject& PointerBox(Engine::Scene& scene, Engine::UiObject& parent,
                                    const std::string& name, float x, float y, float w, float h) {
  Engine::UiObject& object = scene.CreateObject(name, &parent);
  auto& layout = object.AddComponent<Engine::LayoutRect>();
  layout.SetAnchors({0, 0}, {0, 0});
  layout.SetPivot({0, 0});
  layout.SetSizeDelta({w, h});
  layout.SetAnchoredPosition({x, y});
  object.AddComponent<Engine::ImageElement>();
  return object;
}

// A headless platform with recording services, a saved state in a data folder of the
// case's own, and one scene stepped with a fixed frame time.
class ServicesFixture : public ::testing::Test {
 protected:
  static constexpr float FrameTime = 0.5f;

  ServicesFixture()
      : folder(CaseFolder("services")),
        platform(Engine::Headless::HeadlessPlatform::Settings{{folder / "data"}, {}, {}}) {
    Libraries::Utility::StorageUtility::SetPersistentDataFolder(folder / "data");
    gameState = std::make_unique<Manager::GameStateManager>();
    platform.Audio().FollowTime(scene.GetTime());
  }
  ~ServicesFixture() override { std::filesystem::remove_all(folder); }

  Libraries::DateTime Now() const { return Libraries::Clock::Current().LocalNow(); }
  Model::Data::GameState& State() { return gameState->Settings; }
  const std::string& DeviceId() { return platform.Application().DeviceUniqueIdentifier(); }

  Libraries::LogCapture log;
  std::filesystem::path folder;
  Engine::Headless::HeadlessPlatform platform;
  Engine::Headless::HeadlessGameServices services;
  std::unique_ptr<Manager::GameStateManager> gameState;
  Engine::Scene scene;
  Engine::HeadlessDriver driver{scene};
  Engine::UiObject& root = scene.CreateObject("Managers");
};

}  // namespace Quorlane::Testing
