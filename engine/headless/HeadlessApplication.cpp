/*
 * Creates the data folder on construction and supplies a device identifier that is loaded on first
 * request and then cached.
 */
#include "engine/headless/HeadlessApplication.h"

#include <system_error>

#include <fmt/format.h>

#include "util/Log.h"
#include "util/SafeFile.h"

namespace Quorlane::Engine::Headless {

HeadlessApplication::HeadlessApplication(Settings value) : settings(std::move(value)) {
  // Owner-only: it keeps the player's progress and the device identifier.
  try {
    Quorlane::Libraries::SafeFile::CreateFolderOwnerOnly(settings.dataFolder);
  } catch (const Quorlane::Libraries::FileError& e) {
    // A failure is logged and not rethrown, so the object is still built when the folder could not
    // be made.
    Quorlane::Libraries::Log::Error(fmt::format("Could not create the data folder - {}", e.what()));
  }
}

const std::string& HeadlessApplication::DeviceUniqueIdentifier() const {
  // Empty stands for not loaded yet.
  if (deviceIdentifier.empty())
    deviceIdentifier = LoadOrCreateDeviceIdentifier(settings.dataFolder);
  return deviceIdentifier;
}

}  // namespace Quorlane::Engine::Headless
