/*
 * Replaces the global allocation functions of the executable it is linked into. The plain and the
 * aligned forms of new each go through a helper that raises a thread-local count and then takes
 * memory from the C heap. Every delete form ends in free, which accepts blocks from malloc and
 * aligned_alloc alike.
 */
#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: a frame's allocations are those of the thread that runs it, not those of a
// thread of the game's that works beside it meanwhile (the save writer).
thread_local std::uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would be taken for exhaustion here; one byte gives a real
  // pointer.
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++allocations;
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32. Zero
  // stays zero, so one whole alignment unit is requested instead.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment))
    return p;
  throw std::bad_alloc();
}
}  // namespace

namespace Glimmerhop::Bench {
std::uint64_t AllocationCount() {
  return allocations;
}
}  // namespace Glimmerhop::Bench

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
