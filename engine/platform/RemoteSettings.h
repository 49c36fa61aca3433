#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Quorlane::Engine {

// The engine's remote-settings service: values fetched from a server, read by key. A fetch
// ends with the completion event; until then every read gives the caller's default.
class RemoteSettings {
 public:
  // Whether the values came from the server, whether they changed, and the server's
  // response code.
  using CompletedHandler =
      std::function<void(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse)>;
  // Names one subscription; 0 names none.
  using SubscriptionId = int;

  virtual ~RemoteSettings() = default;

  // Subscribes to the completion event; the handler runs on the main thread.
  SubscriptionId AddCompletedHandler(CompletedHandler handler);
  // Unsubscribing twice, or with 0, does nothing.
  void RemoveCompletedHandler(SubscriptionId id);
  std::size_t CompletedHandlerCount() const { return handlers.size(); }

  virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;

  // The platform table's service (see ScopedPlatform), or a stand-in that never completes
  // and gives every default.
  static RemoteSettings& Installed();

 protected:
  // Runs every handler subscribed now, in subscription order, over a copy: a handler may
  // subscribe or unsubscribe anything.
  void RaiseCompleted(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);
  // Called after each new subscription, e.g. to start the first fetch.
  virtual void OnSubscribed() {}

 private:
  std::map<SubscriptionId, CompletedHandler> handlers;
  SubscriptionId nextId = 1;
};

class NoRemoteSettings final : public RemoteSettings {
 public:
  bool GetBool(std::string_view, bool defaultValue) const override { return defaultValue; }
};

}  // namespace Quorlane::Engine
