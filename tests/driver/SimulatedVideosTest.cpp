#include <gtest/gtest.h>

#include <memory>

#include "driver/SimulatedVideos.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Scene.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"
#include "scene/AdVideoPanel.h"

namespace {

using Quorlane::Engine::Desktop::SimulatedAdNetwork;
using Quorlane::Engine::Desktop::SimulatedVideo;

// The panel alone in a scene, handed the simulated network's videos.
class SimulatedVideos : public ::testing::Test {
 protected:
  SimulatedVideos() {
    auto& object = scene.CreateObject("AdVideoPanel");
    panel = &object.AddComponent<Quorlane::Game::AdVideoPanel>();
    panel->CountdownText =
        &scene.CreateObject("Countdown", &object).AddComponent<Quorlane::Engine::TextElement>();
    Quorlane::Driver::PresentVideosOn(network, *panel);
  }

  // A video as the network starts one: five seconds, no ad behind it.
  std::shared_ptr<SimulatedVideo> Start() {
    auto video = std::make_shared<SimulatedVideo>(nullptr, 5);
    network.GetPresenter()(video);
    return video;
  }

  Quorlane::Engine::Scene scene;
  Quorlane::Engine::HeadlessDriver driver{scene};
  SimulatedAdNetwork network;
  Quorlane::Game::AdVideoPanel* panel = nullptr;
};

TEST_F(SimulatedVideos, AVideoCountsDownOnThePanelAndClosingThePanelEndsIt) {
  const auto video = Start();
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_EQ(panel->CountdownText->Text(), "Your coins arrive in 5");
  EXPECT_FALSE(video->Closed());

  panel->Close();
  EXPECT_TRUE(video->Closed());
  EXPECT_FALSE(panel->Object().ActiveSelf());
}

TEST_F(SimulatedVideos, ANewVideoClosesTheOneStillShown) {
  const auto first = Start();
  const auto second = Start();
  EXPECT_TRUE(first->Closed());
  EXPECT_FALSE(second->Closed());
  EXPECT_TRUE(panel->IsShowing());
}

// Nobody could watch it or close it: it must end, or the ad would wait for it forever.
TEST_F(SimulatedVideos, AVideoThatStartsOnceThePanelIsGoneEndsAtOnce) {
  panel->Object().Destroy();
  driver.RunFrame(1.0f / 60.0f);
  const auto video = Start();
  EXPECT_TRUE(video->Closed());
}

}  // namespace
