/*
 * Stores a switch's handlers and runs them on a flip, keeping one handler's failure from the
 * others.
 */
#include "services/SwitchEvent.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "engine/ui/UiObject.h"
#include "services/Switch.h"
#include "util/Log.h"

namespace Quorlane::UX {

void SwitchEvent::AddListener(Handler handler) {
  // An empty function would throw std::bad_function_call when invoked.
  if (handler)
    handlers.push_back(std::move(handler));
}

void SwitchEvent::Invoke(Switch& toggle) const {
  const std::vector<Handler> running = handlers;
  for (const Handler& handler : running) {
    // Only exceptions derived from std::exception are caught; others leave Invoke and skip the
    // remaining handlers.
    try {
      handler(toggle);
    } catch (const std::exception& error) {
      Libraries::Log::Error(
          fmt::format("A handler of switch {} failed: {}", toggle.Object().Name(), error.what()));
    }
  }
}

}  // namespace Quorlane::UX
