#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/ApplicationInfo.h"

namespace Quorlane::Engine::Headless {

// Application facts from settings. The data folder is created when the object is; the
// device identifier is read from it (or made and kept there) on first use.
class HeadlessApplication final : public ApplicationInfo {
 public:
  struct Settings {
    std::filesystem::path dataFolder;
    std::string identifier = "com.glimmerhop.game";
    Vector2 screenSize{1080.0f, 1920.0f};
    float screenDpi = 420.0f;
  };

  explicit HeadlessApplication(Settings settings);

  const std::filesystem::path& PersistentDataPath() const override { return settings.dataFolder; }
  const std::string& Identifier() const override { return settings.identifier; }
  const std::string& DeviceUniqueIdentifier() const override;
  Vector2 ScreenSize() const override { return settings.screenSize; }
  float ScreenDpi() const override { return settings.screenDpi; }

  void SetScreen(Vector2 size, float dpi) {
    settings.screenSize = size;
    settings.screenDpi = dpi;
  }

 private:
  Settings settings;
  mutable std::string deviceIdentifier;
};

}  // namespace Quorlane::Engine::Headless
