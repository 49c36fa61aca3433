/*
 * Keeps a map from event name to action that registering writes and firing reads, so an event must
 * be registered before it is fired.
 */
#include "services/EventManager.h"

#include <utility>

#include "util/Log.h"

namespace Assets::Libraries {

using Quorlane::Libraries::Log;

void EventManager::RegisterEvent(const std::string& eventName, EventAction action) {
  events.insert_or_assign(eventName, std::move(action));
}

void EventManager::UnregisterEvent(std::string_view eventName) {
  if (const auto it = events.find(eventName); it != events.end())
    events.erase(it);
}

void EventManager::FireEvent(std::string_view eventName, const std::any& data) {
  const auto it = events.find(eventName);
  if (it == events.end()) {
    Log::Info("Unable to fire event as " + std::string(eventName) +
              " is not registered in the Event System");
    return;
  }
  // A copy: the action may unregister or replace itself while it runs.
  const EventAction action = it->second;
  // An empty function can be registered too; firing it then does nothing and logs nothing.
  if (action)
    action(data);
}

}  // namespace Assets::Libraries
