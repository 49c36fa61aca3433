#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quorlane::Engine::Desktop {

// The device services' configuration, read from the optional "services.json" in the data
// folder; every member missing there keeps its default:
//   {"AnalyticsApiKey": "<32 lowercase hex digits>",
//    "AnalyticsTestDeviceApiKey": "<32 lowercase hex digits>",
//    "RewardedVideoAdUnitId": "rewarded-video",
//    "TestRewardedVideoAdUnitId": "test-rewarded-video",
//    "AdTestDeviceIds": [], "TestDeviceIds": [], "FailAdLoads": false,
//    "ApplicationIdentifier": "com.glimmerhop.game",
//    "SupportEmail": "support@glimmerhop.com"}
// No key is built in: both default to empty, which the local analytics file does not need.
// A key that is not 32 lowercase hex digits is dropped with a log line that leaves it out.
// An identifier or address of the wrong form keeps its default, with a log line: both go
// into links handed to the system.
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
  // The application identifier (the Android package name) of the store page link:
  // letters, digits and underscores in two or more dot-separated parts.
  std::string ApplicationIdentifier = "com.glimmerhop.game";
  // Where the support link writes to: one "@", no white space, no control character and
  // none of "?&#%:/" (which would add fields to the mail link).
  std::string SupportEmail = "support@glimmerhop.com";

  static bool IsApplicationIdentifier(std::string_view identifier);
  static bool IsSupportEmail(std::string_view address);

  // The defaults when the file is absent; the defaults and one log line when it is not
  // a JSON object of this shape.
  static ServicesConfig Load(const std::filesystem::path& dataFolder);
};

}  // namespace Quorlane::Engine::Desktop
