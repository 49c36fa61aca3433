#include "engine/headless/HeadlessApplication.h"

#include <system_error>

#include <fmt/format.h>

#include "util/Log.h"

namespace Quorlane::Engine::Headless {

HeadlessApplication::HeadlessApplication(Settings value) : settings(std::move(value)) {
  std::error_code error;
  std::filesystem::create_directories(settings.dataFolder, error);
  if (error)
    Quorlane::Libraries::Log::Error(fmt::format("Could not create the data folder {}: {}",
                                                settings.dataFolder.string(), error.message()));
}

const std::string& HeadlessApplication::DeviceUniqueIdentifier() const {
  if (deviceIdentifier.empty())
    deviceIdentifier = LoadOrCreateDeviceIdentifier(settings.dataFolder);
  return deviceIdentifier;
}

}  // namespace Quorlane::Engine::Headless
