#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UiObject.h"

namespace Quorlane::Game {

// The desktop's rewarded "video": a full-screen panel over everything that counts the
// simulated video's seconds down. The network grants the reward when the count reaches its
// end; closing earlier ends the video without it. The close button is always there, as a
// player may give up at any time.
class AdVideoPanel final : public Engine::Component {
 public:
  // A video as the panel shows it; the platform's ad network plays it and pays for it.
  class Video {
   public:
    virtual ~Video() = default;
    virtual int SecondsLeft() const = 0;
    virtual bool Finished() const = 0;
    // Ends the video: its closed event fires once; later calls do nothing.
    virtual void Close() = 0;
  };

  Engine::Handle<Engine::TextElement> CountdownText;
  // Carries an Engine::Button bound to Close.
  Engine::Handle<Engine::UiObject> CloseButton;

  // Shows the panel for `video`, which the panel keeps until it is closed.
  void Present(std::shared_ptr<Video> video);
  // Closes the video (its closed event fires once) and hides the panel.
  void Close();

  bool IsShowing() const { return video != nullptr; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<AdVideoPanel>(*this);
  }

 protected:
  bool HasFrameStep() const override { return true; }
  void OnFrame() override;
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void ShowCountdown();

  std::shared_ptr<Video> video;
};

}  // namespace Quorlane::Game
