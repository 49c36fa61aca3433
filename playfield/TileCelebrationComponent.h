#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "engine/ui/Component.h"
#include "engine/ui/Routine.h"
#include "playfield/TileAreaComponent.h"
#include "util/Color.h"

namespace Quorlane::UX::Component {

// The solved grid's moment before the level-complete dialog: a wave runs across the tiles
// from the top-left corner, and each tile in turn swells and glows, then settles. It only
// moves what the tiles show; the level and the save are not touched.
class TileCelebrationComponent final : public Engine::Component {
 public:
  Engine::Handle<TileAreaComponent> TileArea;
  // From the first tile's start to the last tile's rest, whatever the grid's size.
  float Duration = 0.75f;
  // One tile's swell and settle.
  float TileDuration = 0.36f;
  float LargestScale = 1.16f;
  // The rest on the settled grid after the wave, before Play completes.
  float Rest = 0.1f;
  // A tile's face at the height of its glow: its colour moved this far toward GlowColor.
  Libraries::Color GlowColor{1.0f, 0.93f, 0.6f, 1.0f};
  float GlowAmount = 0.5f;

  // Starts the wave; completes once it has played and the grid has rested, also when the
  // tiles go on the way (the wait is timed, not tied to them).
  Engine::Task<void> Play();
  // The seconds Play takes.
  float Length() const { return Duration + Rest; }

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<TileCelebrationComponent>(*this);
  }

 protected:
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Routine Wave();
  void Celebrate(TileComponent& tile) const;
};

}  // namespace Quorlane::UX::Component
