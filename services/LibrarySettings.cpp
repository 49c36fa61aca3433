/*
 * Compares the device's identifier with a configured list, and logs that identifier at the first
 * frame so that it can be added to the list.
 */
#include "services/LibrarySettings.h"

#include <algorithm>

#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "util/Log.h"
#include "util/StringExtensions.h"

namespace Quorlane::Libraries {

void LibrarySettings::OnFirstFrame() {
  Log::Info("Current device identifier - " +
            Engine::Platform::Application().DeviceUniqueIdentifier());
}

bool LibrarySettings::IsTestDevice() const {
  const std::string& device = Engine::Platform::Application().DeviceUniqueIdentifier();
  // An empty list gives false; the search ends at the first match.
  return std::any_of(TestDeviceIds.begin(), TestDeviceIds.end(), [&](const std::string& id) {
    return Extensions::StringExtensions::EqualsIgnoreCase(std::string_view(id), device);
  });
}

}  // namespace Quorlane::Libraries
