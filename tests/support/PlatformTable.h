#pragma once

#include "engine/platform/Platform.h"

namespace Quorlane::Testing {

// The table installed now with `change` applied: for a scope that replaces an entry or two
// over the rest of the platform, as in `Engine::ScopedPlatform scope{InstalledWith(...)}`.
template <typename Change>
Engine::PlatformTable InstalledWith(Change&& change) {
  Engine::PlatformTable table = Engine::Platform::Installed();
  change(table);
  return table;
}

}  // namespace Quorlane::Testing
