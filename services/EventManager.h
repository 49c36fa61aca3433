#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/SingleInstanceComponent.h"

namespace Assets::Libraries {

// Lets one part of the game call another by the name of an event: one action per name
// (a later registration replaces the earlier), names matched exactly, letter case
// included. Firing runs the action at once, inside the call.
class EventManager final : public Quorlane::Engine::SingleInstanceComponent<EventManager> {
 public:
  // The data is any object, or none (an empty std::any).
  using EventAction = std::function<void(const std::any& data)>;

  void RegisterEvent(const std::string& eventName, EventAction action);
  // Does nothing for a name that is not registered.
  void UnregisterEvent(std::string_view eventName);
  // A name that is not registered only logs "Unable to fire event as <name> is not
  // registered in the Event System".
  void FireEvent(std::string_view eventName, const std::any& data = {});

  std::unique_ptr<Quorlane::Engine::Component> Clone() const override {
    return std::make_unique<EventManager>(*this);
  }

 private:
  std::map<std::string, EventAction, std::less<>> events;
};

}  // namespace Assets::Libraries
