#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/UiObject.h"
#include "model/UXLevel.h"
#include "playfield/WheelComponent.h"
#include "util/Vector.h"

namespace Quorlane::UX::Component {

// Shows a new player the drag: a marker glides over the letters of one of the first level's
// words, again and again, until the player's first word is found. The scene places it over
// the wheel with the wheel's position and size, so that the wheel's local frame is its own;
// nothing in it takes the pointer, so every press goes through to the wheel.
class WheelGuide final : public Engine::Component {
 public:
  Engine::Handle<WheelComponent> Wheel;
  // The level the wheel shows, or none.
  std::function<std::shared_ptr<Model::UX::UXLevel>()> CurrentLevel;
  // The marker that travels, and the dots of its trail, nearest first; children of the
  // guide's object.
  Engine::Handle<Engine::ImageElement> Marker;
  std::vector<Engine::Handle<Engine::ImageElement>> Trail;
  // Seconds between the marker and each dot behind it.
  float TrailSpacing = 0.05f;
  // While any of these is active (the dialogs and their dimming) the guide stays hidden.
  std::vector<Engine::Handle<Engine::UiObject>> Covers;
  // Seconds from one letter to the next, and of the rest at the word's end.
  float StepDuration = 0.45f;
  float RestDuration = 0.7f;
  // The marker's alpha at full strength: gentle enough to read the letter under it.
  float MarkerAlpha = 0.7f;

  // Whether the marker is on screen this frame.
  bool IsShowing() const { return showing; }
  bool IsAnimating() const override { return showing; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<WheelGuide>(*this);
  }

 protected:
  bool HasFrameStep() const override { return true; }
  void OnFrame() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  // True once the player has shown they know the drag; records it in the game state.
  bool IsDone() const;
  bool IsCovered() const;
  // The letter centres of the guide's word, in the wheel's frame; empty when the wheel
  // cannot spell it.
  std::vector<Vector2> WordPath() const;
  void Show(const std::vector<Vector2>& path);
  // Where the marker is `at` seconds into the loop, and how strongly it shows there.
  struct Pose {
    Vector2 position;
    float alpha = 0.0f;
  };
  Pose PoseAt(const std::vector<Vector2>& path, float at) const;
  static void Place(Engine::ImageElement& image, const Pose& pose);
  void HideMarker();

  bool showing = false;
  float elapsed = 0.0f;
};

}  // namespace Quorlane::UX::Component
