#pragma once

#include "engine/AdNetwork.h"
#include "engine/AnalyticsClient.h"
#include "engine/LocalNotifications.h"
#include "engine/headless/RecordingAdNetwork.h"
#include "engine/headless/RecordingAnalytics.h"
#include "engine/headless/RecordingNotifications.h"

namespace Quorlane::Engine::Headless {

// The game's recording services (notifications, ad network, both analytics), owned here
// and installed while this object lives; the previous ones come back after.
class HeadlessGameServices {
 public:
  HeadlessGameServices();
  ~HeadlessGameServices();
  HeadlessGameServices(const HeadlessGameServices&) = delete;
  HeadlessGameServices& operator=(const HeadlessGameServices&) = delete;

  RecordingNotifications& Notifications() { return notifications; }
  RecordingAdNetwork& Ads() { return ads; }
  RecordingAnalyticsClient& Analytics() { return analytics; }
  RecordingEngineAnalytics& EngineAnalytics() { return engineAnalytics; }

 private:
  RecordingNotifications notifications;
  RecordingAdNetwork ads;
  RecordingAnalyticsClient analytics;
  RecordingEngineAnalytics engineAnalytics;
  LocalNotifications* previousNotifications;
  AdNetwork* previousAds;
  AnalyticsClient* previousAnalytics;
  Engine::EngineAnalytics* previousEngineAnalytics;
};

}  // namespace Quorlane::Engine::Headless
