/*
 * Pairs each slot index with a generation and reuses freed slots, last freed first, before growing
 * the vector.
 */
#include "engine/core/HandleTable.h"

#include <cassert>

namespace Quorlane::Engine {

HandleId HandleTable::Register(void* target) {
  assert(target != nullptr);
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].target = target;
  // The first Register returns {0, 1}. Once that is unregistered, the next returns {0, 2}, and {0,
  // 1} resolves to null although slot 0 is occupied again.
  return {index, slots[index].generation};
}

void HandleTable::Unregister(HandleId id) {
  assert(Resolve(id) != nullptr && "unregistering an id that is not live");
  Slot& slot = slots[id.index];
  slot.target = nullptr;
  // Skip 0 on wrap-around so that a recycled slot never matches a null id.
  if (++slot.generation == 0)
    slot.generation = 1;
  freeSlots.push_back(id.index);
}

void* HandleTable::Resolve(HandleId id) const {
  if (id.generation == 0 || id.index >= slots.size())
    return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace Quorlane::Engine
