/*
 * Holds one table for objects and one for components, each built on first use.
 */
#include "engine/core/Handle.h"

namespace Quorlane::Engine {

HandleTable& ObjectHandles() {
  static HandleTable table;
  return table;
}

HandleTable& ComponentHandles() {
  static HandleTable table;
  return table;
}

}  // namespace Quorlane::Engine
