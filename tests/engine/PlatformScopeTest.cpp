#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessApplication.h"
#include "engine/headless/HeadlessGameServices.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/headless/RecordingAdNetwork.h"
#include "engine/headless/RecordingAnalytics.h"
#include "engine/headless/RecordingAudioOutput.h"
#include "engine/headless/RecordingNotifications.h"
#include "engine/headless/RecordingRemoteSettings.h"
#include "engine/headless/RecordingUrlOpener.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AudioOutput.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/ResourceStore.h"
#include "engine/platform/TextMetrics.h"
#include "engine/platform/Texture.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/ScratchFolder.h"
#include "util/Clock.h"
#include "util/Resources.h"

namespace Quorlane::Testing {
namespace {

namespace fs = std::filesystem;
using namespace Engine;
using Libraries::Clock;
using Libraries::DateTime;
using Libraries::FixedClock;
using Libraries::Resources;

// One of each service, for a table that names them all.
struct Doubles {
  FixedAdvanceTextMetrics text;
  Headless::RecordingAudioOutput audio;
  AssetsFolderResources resources;
  Headless::HeadlessApplication application;
  Headless::RecordingUrlOpener urls;
  OffAndroidBridge bridge;
  TextureStore textures;
  Headless::RecordingNotifications notifications;
  Headless::RecordingAdNetwork ads;
  Headless::RecordingAnalyticsClient analytics;
  Headless::RecordingEngineAnalytics engineAnalytics;
  Headless::RecordingRemoteSettings remoteSettings;
  FixedClock clock;

  Doubles(const fs::path& folder, DateTime today)
      : application(Headless::HeadlessApplication::Settings{.dataFolder = folder / "data"}),
        clock(today) {}

  // The table points into this object, so the Doubles must outlive any scope the table is
  // installed in.
  PlatformTable Table(const fs::path& assets) {
    return {.text = &text,
            .audio = &audio,
            .resources = &resources,
            .application = &application,
            .urls = &urls,
            .bridge = &bridge,
            .textures = &textures,
            .notifications = &notifications,
            .ads = &ads,
            .analytics = &analytics,
            .engineAnalytics = &engineAnalytics,
            .remoteSettings = &remoteSettings,
            .clock = &clock,
            .assetsFolder = assets};
  }
};

// Where each entry's lookup leads now, by the entry's name.
struct Entry {
  const char* name;
  std::function<const void*()> lookup;
};

// The order here must match Addresses, as the two lists are paired by index. The application is
// left out because outside a scope there may be none to look up; the tests ask HasApplication or
// compare it by itself.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries{
      {"text", [] { return static_cast<const void*>(&Platform::Text()); }},
      {"audio", [] { return static_cast<const void*>(&Platform::Audio()); }},
      {"resources", [] { return static_cast<const void*>(&Platform::Resources()); }},
      {"urls", [] { return static_cast<const void*>(&Platform::Urls()); }},
      {"bridge", [] { return static_cast<const void*>(&Platform::Bridge()); }},
      {"textures", [] { return static_cast<const void*>(&Platform::Textures()); }},
      {"notifications", [] { return static_cast<const void*>(&LocalNotifications::Installed()); }},
      {"ads", [] { return static_cast<const void*>(&AdNetwork::Installed()); }},
      {"analytics", [] { return static_cast<const void*>(&AnalyticsClient::Instance()); }},
      {"engine analytics", [] { return static_cast<const void*>(&EngineAnalytics::Installed()); }},
      {"remote settings", [] { return static_cast<const void*>(&RemoteSettings::Installed()); }},
      {"clock", [] { return static_cast<const void*>(&Clock::Current()); }},
  };
  return entries;
}

std::vector<const void*> Lookups() {
  std::vector<const void*> found;
  for (const Entry& entry : Entries())
    found.push_back(entry.lookup());
  return found;
}

// Same order as Entries. These are addresses of whole doubles, so a lookup that returns a base
// class matches only while that base lies at the start of its double.
std::vector<const void*> Addresses(const Doubles& d) {
  return {&d.text,      &d.audio,           &d.resources,      &d.urls,
          &d.bridge,    &d.textures,        &d.notifications,  &d.ads,
          &d.analytics, &d.engineAnalytics, &d.remoteSettings, &d.clock};
}

// The expected list is indexed without a length check and so needs an address for every entry; the
// entry's name and the text in when go into the message of a mismatch.
void ExpectLookups(const std::vector<const void*>& expected, const std::string& when) {
  const std::vector<const void*> found = Lookups();
  for (std::size_t i = 0; i < Entries().size(); ++i)
    EXPECT_EQ(found[i], expected[i]) << Entries()[i].name << " " << when;
}

class PlatformScope : public ::testing::Test {
 protected:
  // Declared first because both sets of doubles are built from it.
  fs::path folder = CaseFolder("platform");
  Doubles outer{folder, {2024, 3, 10, 12, 0, 0}};
  Doubles inner{folder, {2025, 1, 1, 8, 0, 0}};
};

TEST_F(PlatformScope, NestedScopesEachPutBackExactlyTheTableBeforeThem) {
  const std::vector<const void*> standIns = Lookups();
  const fs::path assetsBefore = Resources::AssetsFolder();
  {
    const ScopedPlatform first(outer.Table(folder / "outer"));
    ExpectLookups(Addresses(outer), "in the outer scope");
    EXPECT_EQ(&Platform::Application(), &outer.application);
    EXPECT_EQ(Resources::AssetsFolder(), folder / "outer");
    {
      const ScopedPlatform second(inner.Table(folder / "inner"));
      ExpectLookups(Addresses(inner), "in the inner scope");
      EXPECT_EQ(&Platform::Application(), &inner.application);
      EXPECT_EQ(Resources::AssetsFolder(), folder / "inner");
      // Today leaves out the hour: the inner clock stands at 8:00 on 1 January 2025 and compares
      // equal to the bare date.
      EXPECT_EQ(Clock::Current().Today(), DateTime::Date(2025, 1, 1));
    }
    ExpectLookups(Addresses(outer), "after the inner scope");
    EXPECT_EQ(&Platform::Application(), &outer.application);
    EXPECT_EQ(Resources::AssetsFolder(), folder / "outer");
    EXPECT_EQ(Clock::Current().Today(), DateTime::Date(2024, 3, 10));
  }
  ExpectLookups(standIns, "after both scopes");
  EXPECT_FALSE(Platform::HasApplication());
  EXPECT_EQ(Resources::AssetsFolder(), assetsBefore);
}

TEST_F(PlatformScope, AMissingEntryFallsBackToItsStandInEvenOverAnInstalledOne) {
  const std::vector<const void*> standIns = Lookups();
  const ScopedPlatform installed(outer.Table(folder / "outer"));
  {
    const ScopedPlatform empty{PlatformTable{}};
    ExpectLookups(standIns, "under an empty table");
    EXPECT_FALSE(Platform::HasApplication());
    EXPECT_EQ(Resources::AssetsFolder(), fs::path(Resources::DefaultAssetsFolder));
    EXPECT_EQ(Clock::InstalledOrNull(), nullptr);
    EXPECT_FALSE(Platform::Ads().CreateRewardedAd("unit")->IsLoaded());
    EXPECT_TRUE(Platform::RemoteFlags().GetBool("RateAppReward", true));
  }
  ExpectLookups(Addresses(outer), "after the empty table");
}

TEST_F(PlatformScope, TheInstalledCopyCarriesTheClockAndAssetsFolderSetBelowTheEngine) {
  const ScopedPlatform installed(outer.Table(folder / "outer"));
  // Declared before the scope that points to it, so the clock is still alive when that scope
  // closes.
  FixedClock later(DateTime{2030, 6, 1, 0, 0, 0});
  const Libraries::ScopedClock clock(later);
  const Libraries::ScopedAssetsFolder assets(folder / "below");

  // The copy must describe what is in force now: clock and folder from the two scopes above, the
  // rest, such as the ads, from outer's table.
  const PlatformTable copy = Platform::Installed();
  EXPECT_EQ(copy.clock, &later);
  EXPECT_EQ(copy.assetsFolder, folder / "below");
  EXPECT_EQ(copy.ads, &outer.ads);
  {
    // Were the copy to hold outer's clock, installing it would turn the time back to 2024.
    const ScopedPlatform again(copy);
    EXPECT_EQ(&Clock::Current(), &later);
  }
  EXPECT_EQ(&Clock::Current(), &later);
  EXPECT_EQ(Resources::AssetsFolder(), folder / "below");
}

// The headless platform and the recording game services each replace only their own entries
// and keep what the other installed, whichever comes first.
TEST_F(PlatformScope, TheHeadlessPlatformAndTheGameServicesKeepEachOthersEntries) {
  Headless::HeadlessPlatform::Settings settings;
  settings.application.dataFolder = folder / "data";
  settings.assetsFolder = folder / "assets";
  Headless::HeadlessGameServices services;
  {
    // Built over the services, the platform must leave their ad network in place while it brings
    // its own audio, clock and assets folder.
    Headless::HeadlessPlatform platform(settings);
    EXPECT_EQ(&AdNetwork::Installed(), &services.Ads());
    EXPECT_EQ(&Platform::Audio(), &platform.Audio());
    EXPECT_EQ(&Clock::Current(), &platform.Clock());
    EXPECT_EQ(Resources::AssetsFolder(), folder / "assets");
    // The other order: new services over the platform change the ads and leave its audio. At the
    // brace these services close before the platform does.
    Headless::HeadlessGameServices more;
    EXPECT_EQ(&AdNetwork::Installed(), &more.Ads());
    EXPECT_EQ(&Platform::Audio(), &platform.Audio());
  }
  EXPECT_EQ(&AdNetwork::Installed(), &services.Ads());
  EXPECT_FALSE(Platform::HasApplication());
}

}  // namespace
}  // namespace Quorlane::Testing
