#pragma once

#include "engine/async/Task.h"

namespace Quorlane::Engine {

// Completes once `milliseconds` of scaled game time have passed, in the task phase of
// the first step that reaches that time (never in the step that asked). Zero or less
// completes at once. Uses the current scene's scheduler.
Task<void> Delay(int milliseconds);

}  // namespace Quorlane::Engine
