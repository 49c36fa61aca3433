#pragma once

#include <cstdint>

namespace Quorlane::Model::UX {

// HintRevealed is part of the saved format but never assigned: a cell in that state is
// neither hidden (for hints) nor revealed (for completing words).
enum class LetterState : std::int32_t { Hidden = 0, HintRevealed = 1, Revealed = 2 };

}  // namespace Quorlane::Model::UX
