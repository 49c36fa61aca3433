/*
 * Builds the services of a windowless run and makes the reminder, ad and analytics ones current in
 * the engine while a PlatformSetup lives. Construction loads the configuration from the data
 * folder, sets the clock and installs the services, keeping what each one replaced; destruction
 * puts those back in reverse order. Sources and Configure then expose the same services to the
 * scenario player and the scene.
 */
#include "app/PlatformSetup.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/AdNetwork.h"
#include "engine/AnalyticsClient.h"
#include "engine/LocalNotifications.h"
#include "engine/desktop/DesktopNotifications.h"
#include "engine/desktop/JsonLinesAnalytics.h"
#include "engine/desktop/ServicesConfig.h"
#include "engine/desktop/SimulatedAdNetwork.h"
#include "engine/headless/HeadlessPlatform.h"
#include "util/Clock.h"

namespace Quorlane::App {

namespace {

Engine::Headless::HeadlessPlatform::Settings PlatformSettings(const PlatformSetup::Options& o) {
  Engine::Headless::HeadlessPlatform::Settings settings;
  settings.application.dataFolder = o.DataFolder;
  return settings;
}

// The engine's analytics as the desktop keeps it, with every event name also kept for the
// scenario player's dumps.
class ObservedEngineAnalytics final : public Engine::EngineAnalytics {
 public:
  explicit ObservedEngineAnalytics(const std::filesystem::path& dataFolder) : file(dataFolder) {}
  void CustomEvent(std::string_view eventName) override {
    // The name is copied into a string of its own because a string_view does not keep its
    // characters alive. Repeated events are kept, in order of arrival.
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
  // Either source can force failure and neither can cancel the other: with AdsFail false and
  // FailAdLoads true, loads still fail.
  settings.failLoads = options.AdsFail || c.FailAdLoads;
  return settings;
}

}  // namespace

struct PlatformSetup::Services {
  explicit Services(const Options& options)
      : platform(PlatformSettings(options)),
        config(Engine::Desktop::ServicesConfig::Load(options.DataFolder)),
        notifications(options.DataFolder),
        ads(AdSettings(options, config)),
        analytics(options.DataFolder),
        engineAnalytics(options.DataFolder) {
    // Without a given date, the system's local time is read once, here, as the clock's starting
    // value.
    platform.Clock().Set(options.Today ? *options.Today : Libraries::SystemClock().LocalNow());
    // The pointer returned by each Install is kept so that the destructor can reinstate it.
    previousNotifications = Engine::LocalNotifications::Install(&notifications);
    previousAds = Engine::AdNetwork::Install(&ads);
    previousAnalytics = Engine::AnalyticsClient::Install(&analytics);
    previousEngineAnalytics = Engine::EngineAnalytics::Install(&engineAnalytics);
  }

  // Runs before the members are destroyed, so the engine stops pointing at these services while
  // they still exist. Setups that overlap must end in the reverse order of their creation, or one
  // would reinstall a service already gone.
  ~Services() {
    Engine::EngineAnalytics::Install(previousEngineAnalytics);
    Engine::AnalyticsClient::Install(previousAnalytics);
    Engine::AdNetwork::Install(previousAds);
    Engine::LocalNotifications::Install(previousNotifications);
  }

  Engine::Headless::HeadlessPlatform platform;
  // Must stay declared before ads: members are initialised in declaration order, and AdSettings
  // reads config.
  Engine::Desktop::ServicesConfig config;
  Engine::Desktop::DesktopNotifications notifications;
  Engine::Desktop::SimulatedAdNetwork ads;
  Engine::Desktop::JsonLinesAnalyticsClient analytics;
  ObservedEngineAnalytics engineAnalytics;
  // The previous services are borrowed, not owned; they must outlive this object to be
  // reinstalled.
  Engine::LocalNotifications* previousNotifications = nullptr;
  Engine::AdNetwork* previousAds = nullptr;
  Engine::AnalyticsClient* previousAnalytics = nullptr;
  Engine::EngineAnalytics* previousEngineAnalytics = nullptr;
};

PlatformSetup::PlatformSetup(const Options& options)
    : services(std::make_unique<Services>(options)) {}

// Defined here, where Services is complete, because unique_ptr needs the full type to delete it.
PlatformSetup::~PlatformSetup() = default;

void PlatformSetup::Follow(const Engine::Scene& scene) {
  services->platform.Audio().FollowTime(scene.GetTime());
}

Game::ScenarioSources PlatformSetup::Sources() const {
  // The audio pointer and the callbacks below refer to this Services object, so they must not be
  // used once the PlatformSetup is gone.
  Services* s = services.get();
  Game::ScenarioSources sources;
  sources.Audio = &s->platform.Audio();
  // Evaluated at each call, and the lambda returns by value, so the caller gets a copy of the
  // names recorded up to then.
  sources.Events = [s] { return s->engineAnalytics.Names(); };
  sources.Urls = [s] { return s->platform.Urls().Opened(); };
  sources.PendingReminders = [s] { return static_cast<int>(s->notifications.Pending().size()); };
  return sources;
}

// Works on its own copy of the values and overwrites the fields below even when the configuration
// holds empty ones; the other fields pass through as given.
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

}  // namespace Quorlane::App
