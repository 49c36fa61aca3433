#pragma once

#include <cstdint>
#include <vector>

namespace Quorlane::Engine {

// A slot index with a generation. Generation 0 never names a live slot, so a
// value-initialised id is the null id.
struct HandleId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  friend constexpr bool operator==(const HandleId&, const HandleId&) = default;
};

// Slots that map ids to live engine objects. Freeing a slot bumps its generation, so
// every id handed out for the old occupant stops resolving.
//
// There is one table per kind for the whole process rather than one per scene: a handle
// kept in a task or callback may outlive the scene that made it, and must still answer
// "gone" instead of reaching into a freed table. Main thread only.
class HandleTable {
 public:
  HandleId Register(void* target);
  void Unregister(HandleId id);
  void* Resolve(HandleId id) const;

  std::size_t LiveCount() const { return slots.size() - freeSlots.size(); }

 private:
  struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

}  // namespace Quorlane::Engine
