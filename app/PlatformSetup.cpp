#include "app/PlatformSetup.h"

#include <ostream>

#include "engine/AdNetwork.h"
#include "engine/AnalyticsClient.h"
#include "engine/LocalNotifications.h"
#include "engine/desktop/DesktopNotifications.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/RecordingAdNetwork.h"
#include "engine/headless/RecordingAnalytics.h"
#include "util/Clock.h"

namespace Quorlane::App {

namespace {

Engine::Headless::HeadlessPlatform::Settings PlatformSettings(const PlatformSetup::Options& o) {
  Engine::Headless::HeadlessPlatform::Settings settings;
  settings.application.dataFolder = o.DataFolder;
  return settings;
}

}  // namespace

struct PlatformSetup::Services {
  explicit Services(const Options& options)
      : platform(PlatformSettings(options)), notifications(options.DataFolder) {
    platform.Clock().Set(options.Today ? *options.Today : Libraries::SystemClock().LocalNow());
    previousNotifications = Engine::LocalNotifications::Install(&notifications);
    previousAds = Engine::AdNetwork::Install(&ads);
    previousAnalytics = Engine::AnalyticsClient::Install(&analytics);
    previousEngineAnalytics = Engine::EngineAnalytics::Install(&engineAnalytics);
  }

  ~Services() {
    Engine::EngineAnalytics::Install(previousEngineAnalytics);
    Engine::AnalyticsClient::Install(previousAnalytics);
    Engine::AdNetwork::Install(previousAds);
    Engine::LocalNotifications::Install(previousNotifications);
  }

  Engine::Headless::HeadlessPlatform platform;
  Engine::Desktop::DesktopNotifications notifications;
  Engine::Headless::RecordingAdNetwork ads;
  Engine::Headless::RecordingAnalyticsClient analytics;
  // The engine's own analytics: the dump's event list.
  Engine::Headless::RecordingEngineAnalytics engineAnalytics;
  Engine::LocalNotifications* previousNotifications = nullptr;
  Engine::AdNetwork* previousAds = nullptr;
  Engine::AnalyticsClient* previousAnalytics = nullptr;
  Engine::EngineAnalytics* previousEngineAnalytics = nullptr;
};

PlatformSetup::PlatformSetup(const Options& options)
    : services(std::make_unique<Services>(options)) {}

PlatformSetup::~PlatformSetup() = default;

void PlatformSetup::Follow(const Engine::Scene& scene) {
  services->platform.Audio().FollowTime(scene.GetTime());
}

Game::ScenarioSources PlatformSetup::Sources() const {
  Services* s = services.get();
  Game::ScenarioSources sources;
  sources.Audio = &s->platform.Audio();
  sources.Events = [s] { return s->engineAnalytics.Events(); };
  sources.Urls = [s] { return s->platform.Urls().Opened(); };
  sources.PendingReminders = [s] { return static_cast<int>(s->notifications.Pending().size()); };
  return sources;
}

void PlatformSetup::PrintReminders(std::ostream& out) const {
  for (const auto& notification : services->notifications.Pending())
    out << Engine::Desktop::FormatNotification(notification) << '\n';
}

}  // namespace Quorlane::App
