/*
 * Builds the reminder's text and passes notifications on to the device's service. It keeps no
 * state: each call that needs the service fetches the installed one, and scheduling checks the
 * channel itself, so no set-up call has to come first.
 */
#include "flow/NotificationManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/platform/LocalNotifications.h"
#include "util/StringExtensions.h"

namespace Quorlane::Manager {

// The word goes in as given, in single quotes: TEA yields "Did you try the word 'TEA'", then a
// thinking face and a question mark.
std::string NotificationManager::ReminderBody(std::string_view actualWord) {
  return "Did you try the word '" + std::string(actualWord) + "' \U0001F914?";
}

void NotificationManager::ClearAllNotifications() {
  Engine::LocalNotifications& service = Engine::LocalNotifications::Installed();
  service.CancelAllDisplayedNotifications();
  service.CancelAllScheduledNotifications();
}

void NotificationManager::ScheduleNotification(std::string_view title, std::string_view body,
                                               std::string_view channel,
                                               const Libraries::DateTime& scheduleTime) {
  Engine::LocalNotifications& service = Engine::LocalNotifications::Installed();
  const std::vector<Engine::NotificationChannel> channels = service.GetNotificationChannels();
  // With "Notification" listed, a request for "notification" counts as registered, so no second
  // channel differing only in case is added.
  const bool registered =
      std::any_of(channels.begin(), channels.end(), [&](const Engine::NotificationChannel& c) {
        return Libraries::Extensions::StringExtensions::EqualsIgnoreCase(std::string_view(c.Id),
                                                                         channel);
      });
  if (!registered) {
    Engine::NotificationChannel created;
    // The one string serves as id, name and description, so a caller need supply nothing more.
    created.Id = std::string(channel);
    created.Name = std::string(channel);
    created.Description = std::string(channel);
    created.Importance = Engine::NotificationImportance::High;
    service.RegisterNotificationChannel(created);
  }
  Engine::LocalNotification notification;
  notification.Title = std::string(title);
  notification.Text = std::string(body);
  notification.FireTime = scheduleTime;
  notification.SmallIcon = SmallIconName;
  notification.LargeIcon = LargeIconName;
  service.SendNotification(notification, channel);
}

Engine::Routine NotificationManager::RequestAuthorization(bool,
                                                          std::function<void(bool)> callback) {
  // Calling an empty std::function would throw, so a caller that wants no answer may pass one.
  if (callback)
    callback(true);
  // This wait also makes the function a coroutine; without it the body would return no Routine.
  co_await Engine::NextFrame{};
}

}  // namespace Quorlane::Manager
