// What a piece of code allocates through operator new, counted by the bench program's own
// global operator new and delete: the most it held at once and what it still holds after.
// Counting is on only inside measureAllocations, so the timed benchmarks pay one relaxed
// load a call.
#pragma once

#include <cstddef>
#include <functional>

namespace bench {

struct AllocatedBytes {
  std::size_t peak = 0;  // the most held at once, beyond what was held before
  std::size_t kept = 0;  // held after `run` returned, beyond what was held before
};

// Runs `run` on this thread and counts the bytes it allocates (the allocator's usable sizes,
// so its rounding counts too); a block freed inside that was allocated before takes nothing
// off. No other thread may allocate meanwhile.
[[nodiscard]] AllocatedBytes measureAllocations(const std::function<void()>& run);

}  // namespace bench
