#pragma once

namespace Quorlane::Engine::Desktop {
class SimulatedAdNetwork;
}
namespace Quorlane::Game {
class AdVideoPanel;
}

namespace Quorlane::Driver {

// The simulated network's videos play on `panel` from now on, while it exists; one that
// starts once the panel is gone has nowhere to play and ends at once.
void PresentVideosOn(Engine::Desktop::SimulatedAdNetwork& network, Game::AdVideoPanel& panel);

}  // namespace Quorlane::Driver
