#pragma once

#include <filesystem>
#include <string>

#include "engine/codecs/StbImageDecoder.h"
#include "engine/codecs/TtfTextMetrics.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/Texture.h"
#include "engine/sdl/SdlAudioOutput.h"

namespace Quorlane::Engine::Sdl {

class SdlWindow;

// Application facts on the desktop. The screen is the scene's screen space, which the
// renderer letter-boxes into the window: the game lays out on it whatever the window's
// shape. Its density follows the window's display, in screen-space pixels.
class SdlApplication final : public ApplicationInfo {
 public:
  struct Settings {
    std::filesystem::path dataFolder;
    std::string identifier = "com.glimmerhop.game";
    Vector2 screenSize{1080.0f, 1920.0f};
  };

  // The data folder is created now; `window` (may be null) must outlive this object.
  SdlApplication(Settings settings, const SdlWindow* window);

  const std::filesystem::path& PersistentDataPath() const override { return settings.dataFolder; }
  const std::string& Identifier() const override { return settings.identifier; }
  const std::string& DeviceUniqueIdentifier() const override;
  Vector2 ScreenSize() const override { return settings.screenSize; }
  float ScreenDpi() const override;

 private:
  Settings settings;
  const SdlWindow* window;
  mutable std::string deviceIdentifier;
};

// Every platform service of the desktop game, owned here and installed while this object
// lives (the table before it comes back after): SDL2_ttf text metrics, stb_image decoding,
// SDL2_mixer sound, the assets folder's resources, the application facts and a texture
// store. The calendar clock, the assets folder and the game's services stay the installed
// ones (the system clock unless a caller fixes a date).
class SdlPlatform {
 public:
  struct Settings {
    SdlApplication::Settings application;
    std::filesystem::path fontPath = Codecs::TtfTextMetrics::DefaultFontPath;
    SdlAudioOutput::Settings audio;
  };

  SdlPlatform(Settings settings, const SdlWindow* window);
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Codecs::TtfTextMetrics& Text() { return text; }
  SdlAudioOutput& Audio() { return audio; }
  SdlApplication& Application() { return application; }
  TextureStore& Textures() { return textures; }
  const std::filesystem::path& FontPath() const { return fontPath; }

 private:
  PlatformTable Table();

  std::filesystem::path fontPath;
  Codecs::TtfTextMetrics text;
  Codecs::StbImageDecoder images;
  SdlAudioOutput audio;
  AssetsFolderResources resources;
  SdlApplication application;
  OffAndroidBridge bridge;
  TextureStore textures;
  // Last, so that it ends first, while the services it names still exist.
  ScopedPlatform scope;
};

}  // namespace Quorlane::Engine::Sdl
