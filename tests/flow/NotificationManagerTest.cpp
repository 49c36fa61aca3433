/*
 * Runs a NotificationManager, attached to an object in a headless scene, against services that
 * record calls, so the cases read back channels, scheduled notifications and call order.
 * Scheduling registers a channel when its id is new and then queues the notification, while
 * clearing cancels both kinds in a fixed order. The permission routine and the static Instance
 * depend on the scene, which the driver advances frame by frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/HeadlessGameServices.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Scene.h"
#include "engine/ui/UiObject.h"
#include "flow/NotificationManager.h"
#include "util/DateTime.h"

namespace Quorlane::Manager {
namespace {

using Libraries::DateTime;
using ::testing::ElementsAre;

class NotificationManagerTest : public ::testing::Test {
 protected:
  Engine::Headless::RecordingNotifications& Service() { return services.Notifications(); }

  Engine::Headless::HeadlessGameServices services;
  Engine::Scene scene;
  Engine::HeadlessDriver driver{scene};
  // Initialised last because it needs the scene. It refers to the component on the scene's object,
  // so it must not be used once that object is destroyed.
  NotificationManager& notifications =
      scene.CreateObject("Notifications").AddComponent<NotificationManager>();
};

TEST_F(NotificationManagerTest, SchedulesOnAChannelRegisteredOnce) {
  const DateTime when{2024, 3, 11, 15, 42, 7};
  notifications.ScheduleNotification("Here's a hint!", "body one", "Notification", when);
  // The same channel id again: the second call must add a notification but no second channel.
  notifications.ScheduleNotification("Here's a hint!", "body two", "Notification", when.AddDays(1));

  ASSERT_EQ(Service().Channels().size(), 1u);
  const Engine::NotificationChannel& channel = Service().Channels()[0];
  EXPECT_EQ(channel.Id, "Notification");
  EXPECT_EQ(channel.Name, "Notification");
  EXPECT_EQ(channel.Description, "Notification");
  EXPECT_EQ(channel.Importance, Engine::NotificationImportance::High);
  EXPECT_FALSE(channel.EnableVibration);

  ASSERT_EQ(Service().Scheduled().size(), 2u);
  const Engine::ScheduledNotification& first = Service().Scheduled()[0];
  EXPECT_EQ(first.ChannelId, "Notification");
  EXPECT_EQ(first.Notification.Title, "Here's a hint!");
  EXPECT_EQ(first.Notification.Text, "body one");
  EXPECT_EQ(first.Notification.FireTime, when);
  EXPECT_EQ(first.Notification.SmallIcon, "small_icon");
  EXPECT_EQ(first.Notification.LargeIcon, "large_icon");
  EXPECT_EQ(Service().Scheduled()[1].Notification.FireTime, when.AddDays(1));
}

TEST_F(NotificationManagerTest, AChannelOfTheSameIdInOtherCaseIsNotRegisteredAgain) {
  // Registered directly with the service, so the manager meets a channel it did not create.
  // Matching ids case-sensitively would give two channels here.
  Service().RegisterNotificationChannel({"NOTIFICATION", "Existing", "", {}});
  notifications.ScheduleNotification("t", "b", "Notification", DateTime::Date(2024, 1, 1));
  ASSERT_EQ(Service().Channels().size(), 1u);
  EXPECT_EQ(Service().Channels()[0].Name, "Existing");
  EXPECT_EQ(Service().Scheduled().size(), 1u);
}

TEST_F(NotificationManagerTest, ClearingCancelsTheShownThenTheScheduled) {
  notifications.ScheduleNotification("t", "b", "Notification", DateTime::Date(2024, 1, 1));
  notifications.ClearAllNotifications();
  EXPECT_TRUE(Service().Scheduled().empty());
  const std::vector<std::string>& calls = Service().Calls();
  // Guards the end() - 2 below. Earlier calls may also be on record, so only the last two are
  // compared.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
              ElementsAre("CancelAllDisplayedNotifications", "CancelAllScheduledNotifications"));
}

TEST_F(NotificationManagerTest, TheReminderBodyQuotesTheWordAsWritten) {
  // The four escaped bytes are the UTF-8 form of one emoji, U+1F914.
  EXPECT_EQ(NotificationManager::ReminderBody("Tea"),
            "Did you try the word 'Tea' \xF0\x9F\xA4\x94?");
}

TEST_F(NotificationManagerTest, ThePermissionIsGrantedAtOnceWhenTheRoutineStarts) {
  std::vector<bool> answers;
  auto routine =
      notifications.RequestAuthorization(false, [&](bool granted) { answers.push_back(granted); });
  EXPECT_TRUE(answers.empty()) << "nothing runs before the routine starts";
  // The answer must arrive inside StartRoutine, before a frame has run; the frames after it show
  // that the callback is not called a second time.
  EXPECT_NE(notifications.StartRoutine(std::move(routine)), 0u);
  EXPECT_THAT(answers, ElementsAre(true));
  driver.RunFrames(3, 0.1f);
  EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(NotificationManagerTest, InstanceFollowsTheObject) {
  EXPECT_EQ(NotificationManager::Instance, &notifications);
  notifications.Object().Destroy();
  // Instance is checked only after a frame, so clearing it need not happen inside Destroy.
  driver.RunFrame(0.1f);
  EXPECT_EQ(NotificationManager::Instance, nullptr);
}

}  // namespace
}  // namespace Quorlane::Manager
