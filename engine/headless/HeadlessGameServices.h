#pragma once

#include "engine/headless/RecordingAdNetwork.h"
#include "engine/headless/RecordingAnalytics.h"
#include "engine/headless/RecordingNotifications.h"
#include "engine/headless/RecordingRemoteSettings.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RemoteSettings.h"

namespace Quorlane::Engine::Headless {

// The game's recording services (notifications, ad network, both analytics, remote
// settings), owned here and installed over the rest of the platform table while this
// object lives; the table before it comes back after.
class HeadlessGameServices {
 public:
  HeadlessGameServices();
  HeadlessGameServices(const HeadlessGameServices&) = delete;
  HeadlessGameServices& operator=(const HeadlessGameServices&) = delete;

  RecordingNotifications& Notifications() { return notifications; }
  RecordingAdNetwork& Ads() { return ads; }
  RecordingAnalyticsClient& Analytics() { return analytics; }
  RecordingEngineAnalytics& EngineAnalytics() { return engineAnalytics; }
  RecordingRemoteSettings& RemoteSettings() { return remoteSettings; }

 private:
  RecordingNotifications notifications;
  RecordingAdNetwork ads;
  RecordingAnalyticsClient analytics;
  RecordingEngineAnalytics engineAnalytics;
  RecordingRemoteSettings remoteSettings;
  // Last, so that it ends first, while the services it names still exist.
  ScopedPlatform scope;
};

}  // namespace Quorlane::Engine::Headless
