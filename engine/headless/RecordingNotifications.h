/*
 * Declares a notification service that a caller can inspect afterwards: the overrides feed three
 * lists, and the accessors show them. The accessors return references to the live lists, so later
 * calls change what they show; copy a list to compare before and after.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace Quorlane::Engine::Headless {

// Keeps channels and scheduled notifications in memory, and every call by name in order.
class RecordingNotifications final : public LocalNotifications {
 public:
  std::vector<NotificationChannel> GetNotificationChannels() const override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, std::string_view channelId) override;
  void CancelAllDisplayedNotifications() override;
  void CancelAllScheduledNotifications() override;

  const std::vector<NotificationChannel>& Channels() const { return channels; }
  const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }
  // "GetNotificationChannels", "RegisterNotificationChannel", "SendNotification",
  // "CancelAllDisplayedNotifications", "CancelAllScheduledNotifications".
  const std::vector<std::string>& Calls() const { return calls; }

 private:
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  // Mutable because the const channel query also logs itself.
  mutable std::vector<std::string> calls;
  // Starts at 1, so no id equals the 0 that NoLocalNotifications returns.
  int nextId = 1;
};

}  // namespace Quorlane::Engine::Headless
