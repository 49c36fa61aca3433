#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Quorlane::UX {

class Switch;

// The handlers a switch runs when the player flips it, each given that switch. They run
// in the order they were added, over a copy of the list, so a handler may add or remove
// handlers (the change applies from the next flip). A handler that throws is logged; the
// rest still run.
class SwitchEvent {
 public:
  using Handler = std::function<void(Switch&)>;

  void AddListener(Handler handler);
  void RemoveAllListeners() { handlers.clear(); }
  std::size_t ListenerCount() const { return handlers.size(); }

  void Invoke(Switch& toggle) const;

 private:
  std::vector<Handler> handlers;
};

}  // namespace Quorlane::UX
