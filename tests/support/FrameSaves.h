#pragma once

#include <memory>

#include "engine/ui/Scene.h"
#include "persistence/GameStateManager.h"

namespace Quorlane::Testing {

// A frame's saves are written once at its end, as the game's scene has them; `state` is read
// at each frame, so a fixture may replace or drop it between frames.
inline void BatchSavesPerFrame(Engine::Scene& scene,
                               const std::unique_ptr<Manager::GameStateManager>& state) {
  scene.SetFrameHooks(
      [&state] {
        if (state)
          state->BeginBatch();
      },
      [&state] {
        if (state)
          state->EndBatch();
      });
}

}  // namespace Quorlane::Testing
