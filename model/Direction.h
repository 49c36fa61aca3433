/*
 * The axis of a run, stored as a 32-bit integer.
 */
#pragma once

#include <cstdint>

namespace Quorlane::Model::UX {

enum class Direction : std::int32_t { Horizontal = 0, Vertical = 1 };

}  // namespace Quorlane::Model::UX
