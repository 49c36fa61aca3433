#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Routine.h"
#include "engine/ui/SingleInstanceComponent.h"
#include "util/DateTime.h"

namespace Quorlane::Manager {

// The reminders' side of the device's local-notification service.
class NotificationManager final : public Engine::SingleInstanceComponent<NotificationManager> {
 public:
  static constexpr const char* SmallIconName = "small_icon";
  static constexpr const char* LargeIconName = "large_icon";
  // The reminders' texts, for the game screen's scheduling.
  static constexpr const char* ReminderTitle = "Here's a hint!";
  static constexpr const char* ReminderChannel = "Notification";
  static std::string ReminderBody(std::string_view actualWord);

  // Cancels every notification already shown, then every one still scheduled.
  void ClearAllNotifications();
  // Registers `channel` first when no channel has that id (ignoring case).
  void ScheduleNotification(std::string_view title, std::string_view body, std::string_view channel,
                            const Libraries::DateTime& scheduleTime);
  // A routine that reports the answer to `callback` at once, then waits one frame. Here
  // the answer is always true; `registerForRemoteNotifications` has no effect.
  Engine::Routine RequestAuthorization(bool registerForRemoteNotifications,
                                       std::function<void(bool)> callback);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<NotificationManager>(*this);
  }
};

}  // namespace Quorlane::Manager
