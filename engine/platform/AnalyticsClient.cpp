#include "engine/platform/AnalyticsClient.h"

#include <algorithm>

namespace Quorlane::Engine {

namespace {

AnalyticsClient* installedClient = nullptr;
EngineAnalytics* installedEngineAnalytics = nullptr;

}  // namespace

AnalyticsClient* AnalyticsClient::Install(AnalyticsClient* client) {
  AnalyticsClient* previous = installedClient;
  installedClient = client;
  return previous;
}

AnalyticsClient& AnalyticsClient::Instance() {
  static NoAnalyticsClient standIn;
  return installedClient != nullptr ? *installedClient : standIn;
}

EngineAnalytics* EngineAnalytics::Install(EngineAnalytics* service) {
  EngineAnalytics* previous = installedEngineAnalytics;
  installedEngineAnalytics = service;
  return previous;
}

EngineAnalytics& EngineAnalytics::Installed() {
  static NoEngineAnalytics standIn;
  return installedEngineAnalytics != nullptr ? *installedEngineAnalytics : standIn;
}

bool IsAnalyticsApiKey(std::string_view apiKey) {
  return apiKey.size() == 32 && std::all_of(apiKey.begin(), apiKey.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace Quorlane::Engine
