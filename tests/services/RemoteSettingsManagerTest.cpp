/*
 * Checks how two rating flags follow the remote settings service. Tests put keys into a recording
 * service and then call Complete, which stands for a finished fetch; the manager is expected to
 * read the keys only at that moment. A key that is absent falls back to its default, true for the
 * close button and false for the reward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "services/RemoteSettingsManager.h"
#include "tests/services/ServicesFixture.h"

namespace Quorlane::Testing {
namespace {

using Assets::Scripts::Manager::RemoteSettingsManager;
using ::testing::ElementsAre;

class RemoteSettingsManagerTest : public ServicesFixture {
 protected:
  RemoteSettingsManagerTest() : manager(root.AddComponent<RemoteSettingsManager>()) { log.Clear(); }

  Engine::Headless::RecordingRemoteSettings& Remote() { return services.RemoteSettings(); }

  RemoteSettingsManager& manager;
};

TEST_F(RemoteSettingsManagerTest, UntilTheServiceReportsTheFlagsKeepTheirInitialValues) {
  EXPECT_EQ(RemoteSettingsManager::Instance, &manager);
  // Both values are the opposite of the initial ones, so reading them before a completion would
  // fail the checks.
  Remote().SetBool("RateAppCloseButton", false);
  Remote().SetBool("RateAppReward", true);
  EXPECT_TRUE(manager.RateAppCloseButton);
  EXPECT_FALSE(manager.RateAppReward);
}

struct FlagCase {
  const char* name;
  // Empty means the key is not set at the service, which differs from a key set to false.
  std::optional<bool> closeButton;
  std::optional<bool> reward;
  bool expectedCloseButton;
  bool expectedReward;
};

class RemoteFlags : public RemoteSettingsManagerTest,
                    public ::testing::WithParamInterface<FlagCase> {};

TEST_P(RemoteFlags, EachCompletionReadsBothKeysWithTheirDefaults) {
  const FlagCase& c = GetParam();
  // Values of an earlier fetch must not survive a fetch that lacks the keys.
  manager.RateAppCloseButton = !c.expectedCloseButton;
  manager.RateAppReward = !c.expectedReward;
  if (c.closeButton)
    Remote().SetBool("RateAppCloseButton", *c.closeButton);
  if (c.reward)
    Remote().SetBool("RateAppReward", *c.reward);
  Remote().Complete();
  EXPECT_EQ(manager.RateAppCloseButton, c.expectedCloseButton);
  EXPECT_EQ(manager.RateAppReward, c.expectedReward);
}

// In OnlyTheReward the close button flag starts as false and has no key, so the completion must
// bring it back to true; the reward flag also starts as false and turns true from its key.
INSTANTIATE_TEST_SUITE_P(
    Keys, RemoteFlags,
    ::testing::Values(FlagCase{"NeitherKey", std::nullopt, std::nullopt, true, false},
                      FlagCase{"BothKeys", false, true, false, true},
                      FlagCase{"OnlyTheReward", std::nullopt, true, true, true},
                      FlagCase{"OnlyTheCloseButton", false, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteSettingsManagerTest, ACompletionLogsTheFetchAndBothValues) {
  Remote().SetBool("RateAppReward", true);
  Remote().Complete(false, false, 0);
  // The close button key is not set here, so its line shows the default.
  EXPECT_THAT(log.Infos(), ElementsAre("Fetched remote settings", "RateAppCloseButton button True",
                                       "RateAppReward button True"));
}

TEST_F(RemoteSettingsManagerTest, ADestroyedManagerLeavesTheServiceAndHearsNoMore) {
  EXPECT_EQ(Remote().CompletedHandlerCount(), 1u);
  manager.Object().Destroy();
  driver.RunFrame(FrameTime);
  EXPECT_EQ(RemoteSettingsManager::Instance, nullptr);
  EXPECT_EQ(Remote().CompletedHandlerCount(), 0u);
  // A handler still attached would log the fetch, so an empty log shows that this completion
  // reached no manager.
  Remote().Complete();
  EXPECT_TRUE(log.Infos().empty());
}

}  // namespace
}  // namespace Quorlane::Testing
