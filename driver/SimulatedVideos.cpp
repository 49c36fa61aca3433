/*
 * Routes the videos of a simulated ad network to the game's video panel. The presenter set here
 * holds the panel by handle and, for each video, either wraps it for the panel or closes it.
 */
#include "driver/SimulatedVideos.h"

#include <memory>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "scene/AdVideoPanel.h"

namespace Quorlane::Driver {

namespace {

// A simulated video as the panel sees it.
class ShownSimulatedVideo final : public Game::AdVideoPanel::Video {
 public:
  explicit ShownSimulatedVideo(std::shared_ptr<Engine::Desktop::SimulatedVideo> video)
      : video(std::move(video)) {}

  int SecondsLeft() const override { return video->SecondsLeft(); }
  bool Finished() const override { return video->Finished(); }
  void Close() override { video->Close(); }

 private:
  // Shared ownership keeps the video valid for as long as the panel holds this wrapper.
  std::shared_ptr<Engine::Desktop::SimulatedVideo> video;
};

}  // namespace

void PresentVideosOn(Engine::Desktop::SimulatedAdNetwork& network, Game::AdVideoPanel& panel) {
  Engine::Handle<Game::AdVideoPanel> target(&panel);
  network.SetPresenter([target](const std::shared_ptr<Engine::Desktop::SimulatedVideo>& video) {
    if (Game::AdVideoPanel* shown = target.Get())
      shown->Present(std::make_shared<ShownSimulatedVideo>(video));
    else
      video->Close();
  });
}

}  // namespace Quorlane::Driver
