/*
 * Checks which key the analytics manager starts its client with, what it writes to the log, and
 * how an event reaches two receivers: the product client, with its property, and the engine's
 * analytics, by name. The manager sets itself up in the first frame, so keys and test devices have
 * to be changed before a case runs one. Events are logged after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ServicesFixture.h"
#include "services/AnalyticsManager.h"
#include "services/LibrarySettings.h"

namespace Quorlane::Testing {
namespace {

using Libraries::AnalyticsManager;
using Libraries::LibrarySettings;
using ::testing::ElementsAre;

// Two well-formed keys that differ, so the one recorded by the client tells which was chosen.
constexpr const char* TestKey = "0123456789abcdef0123456789abcdef";
constexpr const char* OtherKey = "fedcba9876543210fedcba9876543210";

class AnalyticsManagerTest : public ServicesFixture {
 protected:
  // The components are members and exist by the time this body runs, but no frame has passed yet,
  // so a case can still replace either key.
  AnalyticsManagerTest() {
    analytics.TestDeviceApiKey = TestKey;
    analytics.ApiKey = OtherKey;
  }

  Engine::Headless::RecordingAnalyticsClient& Client() { return services.Analytics(); }

  LibrarySettings& settings = root.AddComponent<LibrarySettings>();
  AnalyticsManager& analytics = root.AddComponent<AnalyticsManager>();
};

TEST_F(AnalyticsManagerTest, RegistersBeforeItsFirstFrameNotAtCreation) {
  EXPECT_EQ(AnalyticsManager::Instance, nullptr);
  driver.RunFrame(FrameTime);
  EXPECT_EQ(AnalyticsManager::Instance, &analytics);
  EXPECT_TRUE(Client().Logging());
}

TEST_F(AnalyticsManagerTest, ATestDeviceUsesTheTestKeyOnce) {
  settings.TestDeviceIds = {DeviceId()};
  // Three frames instead of one, to show that the later ones do not initialise the client again.
  driver.RunFrames(3, FrameTime);
  EXPECT_THAT(Client().InitializedKeys(), ElementsAre(TestKey));
}

TEST_F(AnalyticsManagerTest, AnyOtherDeviceUsesTheOtherKeyAndNoKeyIsLogged) {
  driver.RunFrames(3, FrameTime);
  // An event is logged as well, so that its log lines are searched for the key along with those of
  // the start-up.
  analytics.LogEvent("level_played");
  EXPECT_THAT(Client().InitializedKeys(), ElementsAre(OtherKey));
  for (const auto& lines : {log.Infos(), log.Errors()}) {
    for (const std::string& line : lines)
      EXPECT_EQ(line.find(OtherKey), std::string::npos) << line;
  }
}

TEST_F(AnalyticsManagerTest, AMalformedKeyIsReportedWithoutItsValue) {
  analytics.ApiKey = "not-a-key-secret";
  driver.RunFrame(FrameTime);
  EXPECT_THAT(log.Errors(), ::testing::Contains(::testing::HasSubstr("Analytics key")));
  // The check above is met by a single matching line; this one goes through each error line for
  // the value.
  for (const std::string& line : log.Errors())
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("not-a-key-secret")));
}

TEST_F(AnalyticsManagerTest, NoKeyConfiguredIsANoteNotAnError) {
  analytics.ApiKey.clear();
  driver.RunFrame(FrameTime);
  // Without its first letter the text matches both "Analytics" and "analytics", so neither
  // spelling slips through as an error.
  EXPECT_THAT(log.Errors(), ::testing::Not(::testing::Contains(::testing::HasSubstr("nalytics"))));
  EXPECT_THAT(log.Infos(), ::testing::Contains(::testing::HasSubstr("No analytics key")));
}

// A property whose key is missing, empty or just white space. The value is dropped with it, even
// when there is one, such as "x".
struct BlankKey {
  const char* name;
  std::optional<std::string> key;
  std::optional<std::string> value;
};

class AnalyticsBlankKeyTest : public AnalyticsManagerTest,
                              public ::testing::WithParamInterface<BlankKey> {};

TEST_P(AnalyticsBlankKeyTest, SendsTheEventWithoutProperties) {
  driver.RunFrame(FrameTime);
  analytics.LogEvent("hint_used", GetParam().key, GetParam().value);

  ASSERT_EQ(Client().Events().size(), 1u);
  EXPECT_EQ(Client().Events()[0].Name, "hint_used");
  // The properties must be absent, which is not the same as an empty set of them.
  EXPECT_FALSE(Client().Events()[0].Properties.has_value());
  EXPECT_THAT(services.EngineAnalytics().Events(), ElementsAre("hint_used"));
  EXPECT_THAT(log.Infos(), ::testing::Contains("Logging event - hint_used"));
}

INSTANTIATE_TEST_SUITE_P(Keys, AnalyticsBlankKeyTest,
                         ::testing::Values(BlankKey{"Absent", std::nullopt, std::nullopt},
                                           BlankKey{"Empty", "", "x"},
                                           BlankKey{"Blank", " \t\r\n", "true"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsManagerTest, APropertyReachesOnlyTheProductClient) {
  driver.RunFrame(FrameTime);
  analytics.LogEvent("rated_app", "ShowReward", "true");

  ASSERT_EQ(Client().Events().size(), 1u);
  EXPECT_EQ(Client().Events()[0].Name, "rated_app");
  EXPECT_EQ(Client().Events()[0].Properties,
            (Engine::AnalyticsProperties{{"ShowReward", std::string("true")}}));
  // The engine's analytics gets the bare event name, with no trace of the property.
  EXPECT_THAT(services.EngineAnalytics().Events(), ElementsAre("rated_app"));
}

}  // namespace
}  // namespace Quorlane::Testing
