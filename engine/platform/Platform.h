#pragma once

namespace Quorlane::Engine {

class ApplicationInfo;
class AudioOutput;
class ImageDecoder;
class PlatformBridge;
class ResourceStore;
class TextMetrics;
class TextureStore;
class UrlOpener;

// The services a platform supplies, none owned here. A null entry keeps the built-in
// stand-in: fixed-advance text metrics, no image decoding, silent audio, the assets
// folder, no URL opener, the off-Android bridge and a process-wide texture store. There
// is no stand-in for the application facts: reading them without a platform is a bug.
struct PlatformServices {
  const TextMetrics* text = nullptr;
  const ImageDecoder* images = nullptr;
  AudioOutput* audio = nullptr;
  const ResourceStore* resources = nullptr;
  const ApplicationInfo* application = nullptr;
  UrlOpener* urls = nullptr;
  PlatformBridge* bridge = nullptr;
  TextureStore* textures = nullptr;
};

// The installed platform services, reached from anywhere on the main thread. The
// calendar clock is util's Clock (Clock::Install) and the log is util's Log.
class Platform {
 public:
  // Installs `services` (which must outlive their installation) and returns the previous.
  static PlatformServices Install(const PlatformServices& services);
  static const PlatformServices& Installed();

  static const TextMetrics& Text();
  static const ImageDecoder& Images();
  static AudioOutput& Audio();
  static const ResourceStore& Resources();
  static bool HasApplication();
  // Asserts that a platform supplied it.
  static const ApplicationInfo& Application();
  static UrlOpener& Urls();
  static PlatformBridge& Bridge();
  static TextureStore& Textures();
};

}  // namespace Quorlane::Engine
