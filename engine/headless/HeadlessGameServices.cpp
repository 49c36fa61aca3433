#include "engine/headless/HeadlessGameServices.h"

namespace Quorlane::Engine::Headless {

HeadlessGameServices::HeadlessGameServices()
    : previousNotifications(LocalNotifications::Install(&notifications)),
      previousAds(AdNetwork::Install(&ads)),
      previousAnalytics(AnalyticsClient::Install(&analytics)),
      previousEngineAnalytics(Engine::EngineAnalytics::Install(&engineAnalytics)),
      previousRemoteSettings(Engine::RemoteSettings::Install(&remoteSettings)) {}

HeadlessGameServices::~HeadlessGameServices() {
  Engine::RemoteSettings::Install(previousRemoteSettings);
  Engine::EngineAnalytics::Install(previousEngineAnalytics);
  AnalyticsClient::Install(previousAnalytics);
  AdNetwork::Install(previousAds);
  LocalNotifications::Install(previousNotifications);
}

}  // namespace Quorlane::Engine::Headless
