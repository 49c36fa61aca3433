/*
 * Builds the platform services a desktop run plays on, with or without a window, and keeps them
 * installed while the setup lives. Services does the work: it loads the config, makes one of two
 * device platforms, then puts the desktop services into a copy of the installed table and hands
 * that to a scoped platform. The other methods of the setup reach into these services for the
 * scene, the scenario player and the console. LockDataFolder stands apart and decides whether a
 * run may start at all.
 */
#include "driver/PlatformSetup.h"

#include <SDL.h>
#include <fmt/core.h>

#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "driver/SimulatedVideos.h"
#include "engine/desktop/DesktopNotifications.h"
#include "engine/desktop/DesktopRemoteSettings.h"
#include "engine/desktop/DesktopUrlOpener.h"
#include "engine/desktop/JsonLinesAnalytics.h"
#include "engine/desktop/ServicesConfig.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/sdl/SdlPlatform.h"
#include "persistence/GameStateManager.h"
#include "services/SupportUtility.h"
#include "util/Clock.h"
#include "util/Log.h"
#include "util/Resources.h"
#include "util/SafeFile.h"

namespace Quorlane::Driver {

namespace {

// Gives null for a windowed run, as MakeWindowed does for a headless one, so each run gets a
// single device platform.
std::unique_ptr<Engine::Headless::HeadlessPlatform> MakeHeadless(
    const PlatformSetup::Options& o, const Engine::Desktop::ServicesConfig& config) {
  if (o.Window)
    return nullptr;
  Engine::Headless::HeadlessPlatform::Settings settings;
  settings.application.dataFolder = o.DataFolder;
  settings.application.identifier = config.ApplicationIdentifier;
  settings.assetsFolder = Libraries::Resources::AssetsFolder();
  auto platform = std::make_unique<Engine::Headless::HeadlessPlatform>(settings);
  // With no chosen date, the headless clock is set to the system's local time at start.
  platform->Clock().Set(o.Today ? *o.Today : Libraries::SystemClock().LocalNow());
  return platform;
}

std::unique_ptr<Engine::Sdl::SdlPlatform> MakeWindowed(
    const PlatformSetup::Options& o, const Engine::Desktop::ServicesConfig& config) {
  if (!o.Window)
    return nullptr;
  Engine::Sdl::SdlPlatform::Settings settings;
  settings.application.dataFolder = o.DataFolder;
  settings.application.identifier = config.ApplicationIdentifier;
  // The audio is left for FirstFramePresented to open, so that opening it does not hold up the
  // first frame.
  settings.audio.openLater = true;
  return std::make_unique<Engine::Sdl::SdlPlatform>(settings, o.Window);
}

// A chosen date stands still for the whole windowed run, as it does headless.
std::unique_ptr<Libraries::FixedClock> MakeFixedClock(const PlatformSetup::Options& o) {
  // A headless run needs none: MakeHeadless has already set the date on the platform's own clock.
  if (!o.Window || !o.Today)
    return nullptr;
  return std::make_unique<Libraries::FixedClock>(*o.Today);
}

// A file named in the options wins over the default one for the data folder.
std::filesystem::path RemoteSettingsFile(const PlatformSetup::Options& options) {
  return options.RemoteSettingsFile.empty()
             ? Engine::Desktop::DesktopRemoteSettings::DefaultFile(options.DataFolder)
             : options.RemoteSettingsFile;
}

// Keeps every link for the scenario player's dumps and hands it on when links are opened.
class ObservedUrlOpener final : public Engine::UrlOpener {
 public:
  explicit ObservedUrlOpener(bool open) : open(open) {}
  void OpenURL(std::string_view url) override {
    // Recorded before the test, so the dumps also list links that were asked for but not opened.
    opened.emplace_back(url);
    if (open)
      desktop.OpenURL(url);
  }
  const std::vector<std::string>& Opened() const { return opened; }

 private:
  bool open;
  Engine::Desktop::DesktopUrlOpener desktop;
  std::vector<std::string> opened;
};

// The engine's analytics as the desktop keeps it, with every event name also kept for the
// scenario player's dumps.
class ObservedEngineAnalytics final : public Engine::EngineAnalytics {
 public:
  explicit ObservedEngineAnalytics(const std::filesystem::path& dataFolder) : file(dataFolder) {}
  void CustomEvent(std::string_view eventName) override {
    names.emplace_back(eventName);
    file.CustomEvent(eventName);
  }
  const std::vector<std::string>& Names() const { return names; }

 private:
  Engine::Desktop::JsonLinesEngineAnalytics file;
  std::vector<std::string> names;
};

Engine::Desktop::SimulatedAdNetwork::Settings AdSettings(const PlatformSetup::Options& options,
                                                         const Engine::Desktop::ServicesConfig& c) {
  Engine::Desktop::SimulatedAdNetwork::Settings settings;
  // Either the option or the config is enough to make ad loads fail.
  settings.failLoads = options.AdsFail || c.FailAdLoads;
  return settings;
}

}  // namespace

// Owns the services of one run. Members are built in the order they are declared below, whatever
// the order of the constructor's list: config comes first because the platforms and the ads read
// it, and the scope comes last because Table takes the addresses of the others. Moving a member
// can make another read it before it is built.
struct PlatformSetup::Services {
  explicit Services(const Options& options)
      : config(Engine::Desktop::ServicesConfig::Load(options.DataFolder)),
        headless(MakeHeadless(options, config)),
        windowed(MakeWindowed(options, config)),
        fixedClock(MakeFixedClock(options)),
        notifications(options.DataFolder),
        ads(AdSettings(options, config)),
        analytics(options.DataFolder),
        engineAnalytics(options.DataFolder),
        remoteSettings(RemoteSettingsFile(options)),
        urls(options.OpenLinks),
        scope(Table()) {
    Assets::Libraries::Utility::SupportUtility::SetSupportEmail(config.SupportEmail);
  }

  // The device platform's table with the desktop's services and links in it.
  Engine::PlatformTable Table() {
    // Reads what is installed at this moment, so the device platform has to exist before this is
    // called.
    Engine::PlatformTable table = Engine::Platform::Installed();
    // Without a fixed clock the table keeps the device platform's own.
    if (fixedClock)
      table.clock = fixedClock.get();
    table.notifications = &notifications;
    table.ads = &ads;
    table.analytics = &analytics;
    table.engineAnalytics = &engineAnalytics;
    table.remoteSettings = &remoteSettings;
    table.urls = &urls;
    return table;
  }

  Engine::Desktop::ServicesConfig config;
  // Exactly one of the two.
  std::unique_ptr<Engine::Headless::HeadlessPlatform> headless;
  std::unique_ptr<Engine::Sdl::SdlPlatform> windowed;
  std::unique_ptr<Libraries::FixedClock> fixedClock;
  Engine::Desktop::DesktopNotifications notifications;
  Engine::Desktop::SimulatedAdNetwork ads;
  Engine::Desktop::JsonLinesAnalyticsClient analytics;
  ObservedEngineAnalytics engineAnalytics;
  Engine::Desktop::DesktopRemoteSettings remoteSettings;
  ObservedUrlOpener urls;
  // Last, so that it ends first, while the services it names still exist.
  Engine::ScopedPlatform scope;
};

// Services lives on the heap, so its members keep the addresses that the platform table and the
// scenario sources point to.
PlatformSetup::PlatformSetup(const Options& options)
    : services(std::make_unique<Services>(options)) {}

// Defined here, where Services is a complete type, which deleting it requires.
PlatformSetup::~PlatformSetup() = default;

// Ties the headless audio to the scene's time; a windowed run is left alone.
void PlatformSetup::Follow(const Engine::Scene& scene) {
  if (services->headless)
    services->headless->Audio().FollowTime(scene.GetTime());
}

// The second half of openLater in MakeWindowed; a headless run has nothing to open.
void PlatformSetup::FirstFramePresented() {
  if (services->windowed)
    services->windowed->Audio().Open();
}

void PlatformSetup::PresentVideosOn(Game::AdVideoPanel& panel) {
  // The prefix is needed: inside the class the bare name finds this member, which takes no ad
  // network.
  Driver::PresentVideosOn(services->ads, panel);
}

// The callbacks hold a plain pointer to the services, so the sources must not be used once this
// setup is gone. Each call reads the current list and, as the lambdas return by value, hands out a
// copy. A windowed run has no audio source.
Game::ScenarioSources PlatformSetup::Sources() const {
  Services* s = services.get();
  Game::ScenarioSources sources;
  sources.Audio = s->headless ? &s->headless->Audio() : nullptr;
  sources.Events = [s] { return s->engineAnalytics.Names(); };
  sources.Urls = [s] { return s->urls.Opened(); };
  sources.PendingReminders = [s] { return static_cast<int>(s->notifications.Pending().size()); };
  return sources;
}

// Works on its own copy of the values and replaces only the fields the config holds; the others go
// back as they came.
Game::SceneValues PlatformSetup::Configure(Game::SceneValues values) const {
  const Engine::Desktop::ServicesConfig& config = services->config;
  values.AnalyticsApiKey = config.AnalyticsApiKey;
  values.AnalyticsTestDeviceApiKey = config.AnalyticsTestDeviceApiKey;
  values.RewardedVideoAdUnitId = config.RewardedVideoAdUnitId;
  values.TestRewardedVideoAdUnitId = config.TestRewardedVideoAdUnitId;
  values.AdTestDeviceIds = config.AdTestDeviceIds;
  values.LibraryTestDeviceIds = config.TestDeviceIds;
  return values;
}

void PlatformSetup::PrintReminders(std::ostream& out) const {
  for (const auto& notification : services->notifications.Pending())
    out << Engine::Desktop::FormatNotification(notification) << '\n';
}

// Has three results: a held lock; an empty lock when locking failed for another reason, with which
// the run goes on; and nullopt when the folder is in use, after the reason has been reported, in
// which case the caller must not start.
std::optional<Libraries::DataFolderLock> LockDataFolder(const std::filesystem::path& dataFolder,
                                                        const std::function<bool()>& inWindow) {
  std::string refusal;
  try {
    Libraries::DataFolderLock lock(dataFolder);
    // The clean-up runs while the lock is held, and only for the holder that is first.
    if (lock.First()) {
      Libraries::SafeFile::RemoveLeftoverTemporaries(
          dataFolder,
          {Manager::GameStateManager::GameStateFileName,
           Engine::Desktop::DesktopNotifications::FileName, Engine::DeviceIdentifierFileName});
    }
    return lock;
  } catch (const Libraries::DataFolderInUse& e) {
    // Handlers are tried in order, so this one stands before the general one, which would let the
    // run go on.
    refusal = e.what();
  } catch (const std::exception& e) {
    // Nothing can be written there, by this game or another: the run goes on and its
    // saves report why they fail.
    Libraries::Log::Error(fmt::format("Could not lock the data folder - {}", e.what()));
    return Libraries::DataFolderLock();
  }
  fmt::print(stderr, "glimmerhop: cannot start: {}\n", refusal);
  // inWindow may be empty and is asked only once the start is refused. SDL can show this box
  // without a parent window and before it is initialised, so it works this early.
  if (inWindow && inWindow())
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmerhop", refusal.c_str(), nullptr);
  return std::nullopt;
}

}  // namespace Quorlane::Driver
