#pragma once

#include <filesystem>

namespace Quorlane::Libraries {
class Clock;
}

namespace Quorlane::Engine {

class AdNetwork;
class AnalyticsClient;
class ApplicationInfo;
class AudioOutput;
class EngineAnalytics;
class ImageDecoder;
class LocalNotifications;
class PlatformBridge;
class RemoteSettings;
class ResourceStore;
class TextMetrics;
class TextureStore;
class UrlOpener;

// Everything a platform supplies, in one table, none of it owned here. A null entry keeps
// the built-in stand-in: fixed-advance text metrics, no image decoding, silent audio, the
// assets folder's resources, no URL opener, the off-Android bridge, a process-wide texture
// store, reminders that keep nothing, an ad network whose loads fail, analytics that send
// nothing, remote settings that give every default, and the system clock; an empty assets
// folder is util's default one. There is no stand-in for the application facts (the data
// folder among them): reading them without a platform is a bug.
struct PlatformTable {
  const TextMetrics* text = nullptr;
  const ImageDecoder* images = nullptr;
  AudioOutput* audio = nullptr;
  const ResourceStore* resources = nullptr;
  const ApplicationInfo* application = nullptr;
  UrlOpener* urls = nullptr;
  PlatformBridge* bridge = nullptr;
  TextureStore* textures = nullptr;

  LocalNotifications* notifications = nullptr;
  AdNetwork* ads = nullptr;
  AnalyticsClient* analytics = nullptr;
  EngineAnalytics* engineAnalytics = nullptr;
  RemoteSettings* remoteSettings = nullptr;

  const Libraries::Clock* clock = nullptr;
  std::filesystem::path assetsFolder;
};

// The installed table, reached from anywhere on the main thread. Only ScopedPlatform
// installs one. The clock and the assets folder are kept where util reads them (Clock and
// Resources), so that the layers below the engine see the same ones; the log is util's Log.
class Platform {
 public:
  // A copy of the whole table as installed now, to change an entry or two and install.
  static PlatformTable Installed();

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
  static LocalNotifications& Notifications();
  static AdNetwork& Ads();
  static AnalyticsClient& Analytics();
  static EngineAnalytics& EngineEvents();
  static RemoteSettings& RemoteFlags();
};

// Installs a whole table for its lifetime; its end puts back exactly the table that was
// installed before it, clock and assets folder included. Scopes nest and end in reverse
// order of their start, which is why one can be neither copied nor moved. What the table
// names must outlive the scope.
class ScopedPlatform {
 public:
  explicit ScopedPlatform(const PlatformTable& table);
  ~ScopedPlatform();
  ScopedPlatform(const ScopedPlatform&) = delete;
  ScopedPlatform& operator=(const ScopedPlatform&) = delete;
  ScopedPlatform(ScopedPlatform&&) = delete;
  ScopedPlatform& operator=(ScopedPlatform&&) = delete;

 private:
  PlatformTable previous;
  const ScopedPlatform* outer;
};

}  // namespace Quorlane::Engine
