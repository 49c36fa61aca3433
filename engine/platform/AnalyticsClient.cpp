/*
 * Forwards both shared lookups to the platform table, and judges an API key by form alone, so 32
 * characters with one uppercase letter are refused.
 */
#include "engine/platform/AnalyticsClient.h"

#include <algorithm>

#include "engine/platform/Platform.h"

namespace Quorlane::Engine {

AnalyticsClient& AnalyticsClient::Instance() {
  return Platform::Analytics();
}

EngineAnalytics& EngineAnalytics::Installed() {
  return Platform::EngineEvents();
}

bool IsAnalyticsApiKey(std::string_view apiKey) {
  return apiKey.size() == 32 && std::all_of(apiKey.begin(), apiKey.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace Quorlane::Engine
