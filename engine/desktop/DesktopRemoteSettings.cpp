/*
 * Serves boolean settings from a map that stays empty until a delayed, one-time file read fills
 * it. Subscribing starts that read, and until it finishes GetBool answers with the caller's
 * default.
 */
#include "engine/desktop/DesktopRemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/desktop/DataFiles.h"
#include "util/Log.h"

namespace Quorlane::Engine::Desktop {

using Libraries::Log;
using nlohmann::json;

// The token is owned here alone and points back to this object, so it expires with it and a
// waiting fetch can tell.
DesktopRemoteSettings::DesktopRemoteSettings(std::filesystem::path file)
    : file(std::move(file)), token(std::make_shared<DesktopRemoteSettings*>(this)) {}

DesktopRemoteSettings::~DesktopRemoteSettings() = default;

bool DesktopRemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
  const auto it = values.find(std::string(key));
  return it != values.end() ? it->second : defaultValue;
}

std::map<std::string, bool> DesktopRemoteSettings::ReadFile(const std::filesystem::path& file) {
  std::map<std::string, bool> read;
  const auto text = DataFiles::Read(file);
  if (!text) {
    Log::Info("No remote settings file; the rating flow keeps its defaults");
    return read;
  }
  // With exceptions turned off, malformed text yields a discarded value, which is tested next.
  const json root = json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Log::Error(file.string() +
               " is not a JSON object of booleans; the rating flow keeps its defaults");
    return read;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_boolean())
      read[key] = value.get<bool>();
    else
      Log::Error("A remote setting in " + file.string() +
                 " is not true or false; its default is used");
  }
  return read;
}

void DesktopRemoteSettings::OnSubscribed() {
  if (fetchStarted)
    return;
  // Set before the fetch starts, so later subscriptions return early.
  fetchStarted = true;
  FireAndForget(FetchAsync(token));
}

Task<void> DesktopRemoteSettings::FetchAsync(std::weak_ptr<DesktopRemoteSettings*> self) {
  co_await Delay(FetchMilliseconds);
  const auto alive = self.lock();
  if (!alive)
    co_return;
  DesktopRemoteSettings& settings = **alive;
  // Values and the fetched flag are updated before the event is raised, so handlers already see
  // the new settings.
  settings.values = ReadFile(settings.file);
  settings.fetched = true;
  settings.RaiseCompleted(false, !settings.values.empty(), 0);
}

}  // namespace Quorlane::Engine::Desktop
