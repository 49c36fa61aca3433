/*
 * Loads the services configuration from the data folder and checks the members whose form matters.
 * Load reads the text, parses it into a fresh object member by member, then runs the form checks
 * on the result. Failures have two scopes: bad JSON or a wrong member type gives up the whole
 * file, while a badly formed key, identifier or address loses only that member.
 */
#include "engine/desktop/ServicesConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/desktop/DataFiles.h"
#include "engine/platform/AnalyticsClient.h"
#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

namespace {

using Libraries::Log;
using nlohmann::json;

// A name missing from the object leaves the member at its default. A present one must convert to
// T, or get throws and Load falls back to the defaults.
template <typename T>
void ReadMember(const json& root, const char* name, T& member) {
  if (const auto it = root.find(name); it != root.end())
    member = it->get<T>();
}

void CheckKey(std::string& key, const char* name) {
  // An empty key means none was configured, so it passes without a log line.
  if (!key.empty() && !IsAnalyticsApiKey(key)) {
    Log::Error(std::string(name) + " in " + ServicesConfig::FileName +
               " is not 32 lowercase hex digits; it is not used");
    key.clear();
  }
}

template <typename Check>
void CheckSetting(std::string& value, const std::string& fallback, const char* name, Check check) {
  if (!check(value)) {
    Log::Error(std::string(name) + " in " + ServicesConfig::FileName +
               " is not of the expected form; using the default");
    value = fallback;
  }
}

bool IsIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool ServicesConfig::IsApplicationIdentifier(std::string_view identifier) {
  int parts = 0;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing dot yields one last empty part and fails: for "com."
  // the second pass starts at 4, equal to the size. For "a.b" the parts start at 0 and 2, then
  // start becomes 4, past the size of 3, and the loop ends with two parts.
  while (start <= identifier.size()) {
    std::size_t end = identifier.find('.', start);
    if (end == std::string_view::npos)
      end = identifier.size();
    const std::string_view part = identifier.substr(start, end - start);
    if (part.empty() || !std::all_of(part.begin(), part.end(), IsIdentifierCharacter))
      return false;
    ++parts;
    start = end + 1;
  }
  return parts >= 2;
}

bool ServicesConfig::IsSupportEmail(std::string_view address) {
  // Text is needed on both sides of the one "@", so "@b" and "a@" both fail.
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size() ||
      address.find('@', at + 1) != std::string_view::npos)
    return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    // Where char is signed, UTF-8 bytes above 0x7f are negative and would count as control
    // characters; the cast lets them pass.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f ||
           std::string_view("?&#%:/\\\"<>").find(c) != std::string_view::npos;
  });
}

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
    // A type error in a late member also discards the ones already read here.
    ServicesConfig read;
    ReadMember(root, "AnalyticsApiKey", read.AnalyticsApiKey);
    ReadMember(root, "AnalyticsTestDeviceApiKey", read.AnalyticsTestDeviceApiKey);
    ReadMember(root, "RewardedVideoAdUnitId", read.RewardedVideoAdUnitId);
    ReadMember(root, "TestRewardedVideoAdUnitId", read.TestRewardedVideoAdUnitId);
    ReadMember(root, "AdTestDeviceIds", read.AdTestDeviceIds);
    ReadMember(root, "TestDeviceIds", read.TestDeviceIds);
    ReadMember(root, "FailAdLoads", read.FailAdLoads);
    ReadMember(root, "ApplicationIdentifier", read.ApplicationIdentifier);
    ReadMember(root, "SupportEmail", read.SupportEmail);
    config = std::move(read);
  } catch (const std::exception& e) {
    // The message of a type error may quote a value, so only the kind of failure is kept.
    Log::Error(file.string() + " is not a services configuration (" +
               (dynamic_cast<const json::parse_error*>(&e) ? "not JSON" : "wrong member types") +
               "); using the defaults");
    return ServicesConfig{};
  }
  // These run outside the try block because a value of the right type but the wrong form should
  // not cost the other settings.
  CheckKey(config.AnalyticsApiKey, "AnalyticsApiKey");
  CheckKey(config.AnalyticsTestDeviceApiKey, "AnalyticsTestDeviceApiKey");
  const ServicesConfig defaults;
  CheckSetting(config.ApplicationIdentifier, defaults.ApplicationIdentifier,
               "ApplicationIdentifier", IsApplicationIdentifier);
  CheckSetting(config.SupportEmail, defaults.SupportEmail, "SupportEmail", IsSupportEmail);
  return config;
}

}  // namespace Quorlane::Engine::Desktop
