/*
 * Puts the five recording services into a copy of the installed platform table and hands that copy
 * to the scope member.
 */
#include "engine/headless/HeadlessGameServices.h"

namespace Quorlane::Engine::Headless {

namespace {

PlatformTable With(LocalNotifications& notifications, AdNetwork& ads, AnalyticsClient& analytics,
                   EngineAnalytics& engineAnalytics, RemoteSettings& remoteSettings) {
  // Copying the installed table keeps the entries not replaced below, so a platform set up earlier
  // goes on serving them.
  PlatformTable table = Platform::Installed();
  table.notifications = &notifications;
  table.ads = &ads;
  table.analytics = &analytics;
  table.engineAnalytics = &engineAnalytics;
  table.remoteSettings = &remoteSettings;
  return table;
}

}  // namespace

HeadlessGameServices::HeadlessGameServices()
    : scope(With(notifications, ads, analytics, engineAnalytics, remoteSettings)) {}

}  // namespace Quorlane::Engine::Headless
