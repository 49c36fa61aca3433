#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Geometry.h"

namespace Quorlane::Engine {

// Facts about the running application and its device.
class ApplicationInfo {
 public:
  virtual ~ApplicationInfo() = default;
  // Where the game keeps files between runs; it exists once this returns.
  virtual const std::filesystem::path& PersistentDataPath() const = 0;
  // The application identifier (the Android package name), e.g. for the store page.
  virtual const std::string& Identifier() const = 0;
  // Stable across runs on one device; see LoadOrCreateDeviceIdentifier.
  virtual const std::string& DeviceUniqueIdentifier() const = 0;
  // The screen in pixels, and its density in dots per inch.
  virtual Vector2 ScreenSize() const = 0;
  virtual float ScreenDpi() const = 0;
};

// The name of the file in the data folder that keeps the device identifier.
inline constexpr const char* DeviceIdentifierFileName = "device-id";

// The identifier kept in `dataFolder`, or a new random one (32 lowercase hex digits,
// 128 bits from the system's random source) written there first. A file that does not
// hold such an identifier is replaced, with one log line. When the file cannot be
// written the new identifier is still returned, and the failure logged; it then lasts
// only for this run.
std::string LoadOrCreateDeviceIdentifier(const std::filesystem::path& dataFolder);

}  // namespace Quorlane::Engine
