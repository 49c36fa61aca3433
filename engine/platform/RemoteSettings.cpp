/*
 * Keeps the completion handlers in a map ordered by id and calls them over a snapshot, so the
 * subscriptions may change while a round runs.
 */
#include "engine/platform/RemoteSettings.h"

#include <utility>
#include <vector>

#include "engine/platform/Platform.h"

namespace Quorlane::Engine {

RemoteSettings::SubscriptionId RemoteSettings::AddCompletedHandler(CompletedHandler handler) {
  const SubscriptionId id = nextId++;
  handlers.emplace(id, std::move(handler));
  // Comes after the handler is stored, so a completion raised from inside OnSubscribed already
  // reaches it.
  OnSubscribed();
  return id;
}

void RemoteSettings::RemoveCompletedHandler(SubscriptionId id) {
  handlers.erase(id);
}

void RemoteSettings::RaiseCompleted(bool wasUpdatedFromServer, bool settingsChanged,
                                    int serverResponse) {
  // A handler added during the round is not in this copy and waits for the next completion.
  std::vector<std::pair<SubscriptionId, CompletedHandler>> current(handlers.begin(),
                                                                   handlers.end());
  for (const auto& [id, handler] : current) {
    // A handler removed by an earlier one in this round is not called.
    if (handlers.contains(id) && handler)
      handler(wasUpdatedFromServer, settingsChanged, serverResponse);
  }
}

RemoteSettings& RemoteSettings::Installed() {
  return Platform::RemoteFlags();
}

}  // namespace Quorlane::Engine
