#include "engine/desktop/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include "engine/AnalyticsClient.h"
#include "engine/desktop/DataFiles.h"
#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

namespace {

using Libraries::Log;
using nlohmann::json;

template <typename T>
void ReadMember(const json& root, const char* name, T& member) {
  if (const auto it = root.find(name); it != root.end())
    member = it->get<T>();
}

void CheckKey(std::string& key, const char* name) {
  if (!key.empty() && !IsAnalyticsApiKey(key)) {
    Log::Error(std::string(name) + " in " + ServicesConfig::FileName +
               " is not 32 lowercase hex digits; it is not used");
    key.clear();
  }
}

}  // namespace

ServicesConfig ServicesConfig::Load(const std::filesystem::path& dataFolder) {
  ServicesConfig config;
  const auto file = dataFolder / FileName;
  const auto text = DataFiles::Read(file);
  if (!text)
    return config;
  try {
    const json root = json::parse(*text);
    if (!root.is_object())
      throw std::invalid_argument("the file is not a JSON object");
    ServicesConfig read;
    ReadMember(root, "AnalyticsApiKey", read.AnalyticsApiKey);
    ReadMember(root, "AnalyticsTestDeviceApiKey", read.AnalyticsTestDeviceApiKey);
    ReadMember(root, "RewardedVideoAdUnitId", read.RewardedVideoAdUnitId);
    ReadMember(root, "TestRewardedVideoAdUnitId", read.TestRewardedVideoAdUnitId);
    ReadMember(root, "AdTestDeviceIds", read.AdTestDeviceIds);
    ReadMember(root, "TestDeviceIds", read.TestDeviceIds);
    ReadMember(root, "FailAdLoads", read.FailAdLoads);
    config = std::move(read);
  } catch (const std::exception& e) {
    // The message of a type error may quote a value, so only the kind of failure is kept.
    Log::Error(file.string() + " is not a services configuration (" +
               (dynamic_cast<const json::parse_error*>(&e) ? "not JSON" : "wrong member types") +
               "); using the defaults");
    return ServicesConfig{};
  }
  CheckKey(config.AnalyticsApiKey, "AnalyticsApiKey");
  CheckKey(config.AnalyticsTestDeviceApiKey, "AnalyticsTestDeviceApiKey");
  return config;
}

}  // namespace Quorlane::Engine::Desktop
