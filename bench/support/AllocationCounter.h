#pragma once

#include <cstdint>

namespace Glimmerhop::Bench {

// Every operator new of the calling thread counts here (the benchmark executables replace
// the global allocation functions), so a benchmark can report allocations per iteration.
std::uint64_t AllocationCount();

// Counts allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start(AllocationCount()) {}
  std::uint64_t Allocations() const { return AllocationCount() - start; }

 private:
  std::uint64_t start;
};

}  // namespace Glimmerhop::Bench
