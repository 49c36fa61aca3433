#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/DateTime.h"

namespace Quorlane::Engine {

// The service's importance scale: 0 none, 2 low, 3 default, 4 high.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  NotificationImportance Importance = NotificationImportance::Default;
  bool EnableLights = false;
  bool EnableVibration = false;
  bool CanShowBadge = false;
};

// One notification as the game builds it; the fire time is local, with no zone.
struct LocalNotification {
  std::string Title;
  std::string Text;
  Libraries::DateTime FireTime;
  std::string SmallIcon;
  std::string LargeIcon;
};

// A notification handed to the service, with the id it was given and its channel.
struct ScheduledNotification {
  int Id = 0;
  std::string ChannelId;
  LocalNotification Notification;
};

// The device's local-notification service: channels, notifications scheduled for a time,
// and cancelling. Everything runs on the main thread.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  virtual std::vector<NotificationChannel> GetNotificationChannels() const = 0;
  // A channel with the same id replaces the old one.
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  // Returns the notification's id.
  virtual int SendNotification(const LocalNotification& notification,
                               std::string_view channelId) = 0;
  virtual void CancelAllDisplayedNotifications() = 0;
  virtual void CancelAllScheduledNotifications() = 0;

  // The platform table's service (see ScopedPlatform), or a stand-in that keeps nothing.
  static LocalNotifications& Installed();
};

// Used until a platform installs a service: schedules nothing, lists no channel.
class NoLocalNotifications final : public LocalNotifications {
 public:
  std::vector<NotificationChannel> GetNotificationChannels() const override { return {}; }
  void RegisterNotificationChannel(const NotificationChannel&) override {}
  int SendNotification(const LocalNotification&, std::string_view) override { return 0; }
  void CancelAllDisplayedNotifications() override {}
  void CancelAllScheduledNotifications() override {}
};

}  // namespace Quorlane::Engine
