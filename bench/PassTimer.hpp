// Timing one pass over a sync batch, as the batch benchmarks do.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

#include "objc/Runtime.hpp"

namespace bench {

using Pass = std::function<void(id handler)>;

// Checks once that `pass` leaves `expectedKept` of the `count` messages of `messages` in a
// fresh handler, then times it: each iteration refills the handler's pending list, which is
// not timed, and hands the time of the pass alone to the benchmark as manual time (the effect
// of PauseTiming around the refill, without its clock overhead on small batches). The timed
// part includes the autorelease pool the host's entry point wraps the pass in.
void timeBatchPass(benchmark::State& state, id messages, std::size_t count, std::size_t expectedKept, const Pass& pass);

}  // namespace bench
