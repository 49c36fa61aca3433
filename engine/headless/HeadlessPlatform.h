#pragma once

#include <filesystem>
#include <optional>

#include "engine/codecs/StbImageDecoder.h"
#include "engine/codecs/TtfTextMetrics.h"
#include "engine/headless/HeadlessApplication.h"
#include "engine/headless/HeadlessClock.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/headless/RecordingUrlOpener.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/Texture.h"

namespace Quorlane::Engine::Headless {

// Every platform service without a display, owned here and installed with its clock while
// this object lives; the table before it comes back after. The game's services (reminders,
// ads, analytics, remote settings) stay the installed ones: HeadlessGameServices records
// them. Tests make one per case; the game's batch tools make one for the run.
class HeadlessPlatform {
 public:
  struct Settings {
    HeadlessApplication::Settings application;
    std::filesystem::path fontPath = Codecs::TtfTextMetrics::DefaultFontPath;
    // The assets folder resources are read from; the installed one when absent.
    std::optional<std::filesystem::path> assetsFolder;
  };

  explicit HeadlessPlatform(Settings settings);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  HeadlessClock& Clock() { return clock; }
  Codecs::TtfTextMetrics& Text() { return text; }
  Codecs::StbImageDecoder& Images() { return images; }
  RecordingAudioOutput& Audio() { return audio; }
  AssetsFolderResources& Resources() { return resources; }
  HeadlessApplication& Application() { return application; }
  RecordingUrlOpener& Urls() { return urls; }
  TextureStore& Textures() { return textures; }

 private:
  PlatformTable Table(const std::optional<std::filesystem::path>& assetsFolder);

  HeadlessClock clock;
  Codecs::TtfTextMetrics text;
  Codecs::StbImageDecoder images;
  RecordingAudioOutput audio;
  AssetsFolderResources resources;
  HeadlessApplication application;
  RecordingUrlOpener urls;
  OffAndroidBridge bridge;
  TextureStore textures;
  // Last, so that it ends first, while the services it names still exist.
  ScopedPlatform scope;
};

}  // namespace Quorlane::Engine::Headless
