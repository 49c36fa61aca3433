/*
 * Checks that a settings file on disk reaches a RemoteSettingsManager through the desktop service.
 * The fixture installs the service in the platform table, and a case writes the file, subscribes a
 * manager and runs time forward until the service reads the file and reports completion. The cases
 * cover the delay, files that are missing or damaged, and a service destroyed while it waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/desktop/DesktopRemoteSettings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RemoteSettings.h"
#include "services/RemoteSettingsManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/PlatformTable.h"

namespace Quorlane::Testing {
namespace {

using Assets::Scripts::Manager::RemoteSettingsManager;
using Engine::Desktop::DesktopRemoteSettings;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The desktop service installed in place of the recording one, its file in the data folder.
class DesktopRemoteSettingsTest : public ServicesFixture {
 protected:
  static constexpr float Frame = 0.1f;

  // The temporary stream closes at the end of the statement, so the text is on disk when the
  // service reads it.
  void Write(const std::string& text) { std::ofstream(File()) << text; }
  std::filesystem::path File() const { return DesktopRemoteSettings::DefaultFile(folder / "data"); }
  // A manager subscribed now, and the count of completions it heard.
  RemoteSettingsManager& Manager() {
    auto& manager = root.AddComponent<RemoteSettingsManager>();
    // Added after the manager's own subscription, as a second listener on the same service.
    remote.AddCompletedHandler([this](bool, bool, int) { ++completions; });
    return manager;
  }

  // Declared before the platform scope, which installs its address.
  DesktopRemoteSettings remote{File()};
  Engine::ScopedPlatform withRemote{
      InstalledWith([this](auto& table) { table.remoteSettings = &remote; })};
  int completions = 0;
};

// The fetch ends between 0.4 s and 0.6 s after the subscription. Until then the manager shows its
// default of true for the close button, and a handler added later does not set off another read.
TEST_F(DesktopRemoteSettingsTest, TheFileIsReadOnceShortlyAfterTheFirstSubscription) {
  Write(R"({"RateAppCloseButton": false, "RateAppReward": true})");
  RemoteSettingsManager& manager = Manager();
  driver.RunSeconds(0.4f, Frame);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(manager.RateAppCloseButton);

  driver.RunSeconds(0.2f, Frame);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(manager.RateAppCloseButton);
  EXPECT_TRUE(manager.RateAppReward);

  remote.AddCompletedHandler([](bool, bool, int) {});
  driver.RunSeconds(2.0f, Frame);
  EXPECT_EQ(completions, 1);
}

// One state of the file; an empty optional means that no file is written.
struct FileCase {
  const char* name;
  std::optional<std::string> text;
  bool logsError;
};

class DamagedFiles : public DesktopRemoteSettingsTest,
                     public ::testing::WithParamInterface<FileCase> {};

TEST_P(DamagedFiles, GiveTheDefaultsAndStillComplete) {
  const FileCase& c = GetParam();
  if (c.text)
    Write(*c.text);
  RemoteSettingsManager& manager = Manager();
  // Both settings are set to the opposite of their defaults, so the checks below pass only if
  // completing really puts the defaults back.
  manager.RateAppCloseButton = false;
  manager.RateAppReward = true;
  log.Clear();
  driver.RunSeconds(1.0f, Frame);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(manager.RateAppCloseButton);
  EXPECT_FALSE(manager.RateAppReward);
  if (c.logsError) {
    EXPECT_THAT(log.Errors(), SizeIs(testing::Ge(1u)));
  } else {
    EXPECT_THAT(log.Errors(), IsEmpty());
  }
}

// A missing file and one without the keys are ordinary and log nothing. In the last case the text
// "true" and the number 0 are refused and not converted, so the reward setting stays false and the
// close button true.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    ::testing::Values(FileCase{"Missing", std::nullopt, false}, FileCase{"NoKeys", "{}", false},
                      FileCase{"NotJson", "{\"RateAppReward\": tru", true},
                      FileCase{"NotAnObject", "[true, false]", true},
                      FileCase{"NotBooleans",
                               R"({"RateAppReward": "true", "RateAppCloseButton": 0})", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner block destroys the service while its fetch is pending. The time run afterwards is well
// past the delay and must not reach the handler.
TEST_F(DesktopRemoteSettingsTest, AServiceGoneBeforeTheFetchEndsIsLeftAlone) {
  {
    DesktopRemoteSettings shortLived{File()};
    shortLived.AddCompletedHandler([this](bool, bool, int) { ++completions; });
  }
  driver.RunSeconds(1.0f, Frame);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Quorlane::Testing
