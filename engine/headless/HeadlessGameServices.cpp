#include "engine/headless/HeadlessGameServices.h"

namespace Quorlane::Engine::Headless {

HeadlessGameServices::HeadlessGameServices()
    : previousNotifications(LocalNotifications::Install(&notifications)),
      previousAds(AdNetwork::Install(&ads)),
      previousAnalytics(AnalyticsClient::Install(&analytics)),
      previousEngineAnalytics(Engine::EngineAnalytics::Install(&engineAnalytics)) {}

HeadlessGameServices::~HeadlessGameServices() {
  Engine::EngineAnalytics::Install(previousEngineAnalytics);
  AnalyticsClient::Install(previousAnalytics);
  AdNetwork::Install(previousAds);
  LocalNotifications::Install(previousNotifications);
}

}  // namespace Quorlane::Engine::Headless
