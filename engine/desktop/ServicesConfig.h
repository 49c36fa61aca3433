#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Quorlane::Engine::Desktop {

// The device services' configuration, read from the optional "services.json" in the data
// folder; every member missing there keeps its default:
//   {"AnalyticsApiKey": "<32 lowercase hex digits>",
//    "AnalyticsTestDeviceApiKey": "<32 lowercase hex digits>",
//    "RewardedVideoAdUnitId": "rewarded-video",
//    "TestRewardedVideoAdUnitId": "test-rewarded-video",
//    "AdTestDeviceIds": [], "TestDeviceIds": [], "FailAdLoads": false}
// No key is built in: both default to empty, which the local analytics file does not need.
// A key that is not 32 lowercase hex digits is dropped with a log line that leaves it out.
struct ServicesConfig {
  static constexpr const char* FileName = "services.json";

  std::string AnalyticsApiKey;
  std::string AnalyticsTestDeviceApiKey;
  std::string RewardedVideoAdUnitId = "rewarded-video";
  std::string TestRewardedVideoAdUnitId = "test-rewarded-video";
  // Added to every ad request (AdsManager.TestDeviceIds).
  std::vector<std::string> AdTestDeviceIds;
  // The developers' devices (LibrarySettings.TestDeviceIds).
  std::vector<std::string> TestDeviceIds;
  // The simulated network fails every load (also `--ads fail`).
  bool FailAdLoads = false;

  // The defaults when the file is absent; the defaults and one log line when it is not
  // a JSON object of this shape.
  static ServicesConfig Load(const std::filesystem::path& dataFolder);
};

}  // namespace Quorlane::Engine::Desktop
