#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace Quorlane::Engine::Desktop {

// Local notifications kept in "notifications.json" in the data folder, so that pending
// reminders survive a restart. A notification whose fire time has come (by util's Clock)
// counts as displayed: it is logged once and kept until the displayed ones are cancelled.
// Every change is written at once, whole.
class DesktopNotifications final : public LocalNotifications {
 public:
  static constexpr const char* FileName = "notifications.json";

  explicit DesktopNotifications(std::filesystem::path dataFolder);

  std::vector<NotificationChannel> GetNotificationChannels() const override;
  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, std::string_view channelId) override;
  void CancelAllDisplayedNotifications() override;
  void CancelAllScheduledNotifications() override;

  // Still to fire, earliest first.
  std::vector<ScheduledNotification> Pending() const;
  std::vector<ScheduledNotification> Displayed() const;

 private:
  void Load();
  void Save() const;
  // Moves what is due to the displayed ones; true when anything moved.
  bool DisplayDue() const;

  std::filesystem::path file;
  std::vector<NotificationChannel> channels;
  mutable std::vector<ScheduledNotification> scheduled;
  mutable std::vector<ScheduledNotification> displayed;
  int nextId = 1;
};

// The reminders still pending in `dataFolder`, earliest first, read without changing the
// file; for `glimmerhop --reminders`.
std::vector<ScheduledNotification> ListPendingNotifications(
    const std::filesystem::path& dataFolder);
// "2024-03-11T15:42:07 [Notification] Here's a hint! | Did you try ..."
std::string FormatNotification(const ScheduledNotification& notification);

}  // namespace Quorlane::Engine::Desktop
