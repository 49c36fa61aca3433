/*
 * Acts as a notification service held in memory: every override first logs its own name, then
 * reads or changes the channel and schedule lists. Fire times are never looked at, so a sent
 * notification stays scheduled until all are cancelled.
 */
#include "engine/headless/RecordingNotifications.h"

#include <algorithm>

namespace Quorlane::Engine::Headless {

std::vector<NotificationChannel> RecordingNotifications::GetNotificationChannels() const {
  calls.emplace_back("GetNotificationChannels");
  return channels;
}

void RecordingNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  calls.emplace_back("RegisterNotificationChannel");
  // A match is overwritten in its place, so ids stay unique and the order is that of first
  // registration.
  const auto same = std::find_if(channels.begin(), channels.end(),
                                 [&](const NotificationChannel& c) { return c.Id == channel.Id; });
  if (same != channels.end())
    *same = channel;
  else
    channels.push_back(channel);
}

int RecordingNotifications::SendNotification(const LocalNotification& notification,
                                             std::string_view channelId) {
  calls.emplace_back("SendNotification");
  // Cancelling does not reset the counter, so ids run 1, 2, 3 without reuse.
  const int id = nextId++;
  scheduled.push_back(ScheduledNotification{id, std::string(channelId), notification});
  return id;
}

void RecordingNotifications::CancelAllDisplayedNotifications() {
  calls.emplace_back("CancelAllDisplayedNotifications");
}

void RecordingNotifications::CancelAllScheduledNotifications() {
  calls.emplace_back("CancelAllScheduledNotifications");
  scheduled.clear();
}

}  // namespace Quorlane::Engine::Headless
