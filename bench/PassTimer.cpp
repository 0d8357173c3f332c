#include "PassTimer.hpp"

#include <chrono>

#include "BenchHost.hpp"
#include "objc/AutoreleasePool.hpp"

namespace bench {

void timeBatchPass(benchmark::State& state, id messages, std::size_t count, std::size_t expectedKept,
                   const Pass& pass) {
  // The set-up and the handler's release autorelease (its own bookkeeping, the list read
  // back); each timed pass drains a pool of its own.
  const objc::AutoreleasePool setUp;
  const objc::StrongRef handler = makeHandler();
  refill(handler.get(), messages);
  {
    const objc::AutoreleasePool pool;
    pass(handler.get());
  }
  if (pendingCount(handler.get()) != expectedKept) {
    state.SkipWithError("the pass kept the wrong messages");
    return;
  }

  for (auto _ : state) {
    refill(handler.get(), messages);
    const auto start = std::chrono::steady_clock::now();
    {
      const objc::AutoreleasePool pool;
      pass(handler.get());
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(count));
}

}  // namespace bench
