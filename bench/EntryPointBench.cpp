// The sync handler's batch entry point as the host calls it: the autorelease pool, the
// store's snapshot, the fail-open guard and the filter, on the same batches as the batch
// rows. The slot holds no host implementation here, so nothing runs after the filter.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "Velmute/sync/BatchEntryPoints.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

void entryPoint(benchmark::State& state, std::size_t messages, std::size_t entries) {
  const Lists& lists = listsOf(entries);
  if (!storeSettings(lists)) {
    state.SkipWithError("the bench's defaults shadow the settings it stores");
    return;
  }
  const Batch batch = makeBatch(messages, lists);
  // The set-up and the handler's release autorelease; the entry point drains a pool of its
  // own each pass, as the host calls it.
  const objc::AutoreleasePool setUp;
  const objc::StrongRef handler = makeHandler();
  const SEL selector = objc::sel<"BatchAddMsg:ShowPush:">();

  refill(handler.get(), batch.messages.get());
  (void)velmute::batchAddMsgReplacement(handler.get(), selector, objc::fromBool(true), objc::fromBool(false));
  if (pendingCount(handler.get()) != batch.kept) {
    state.SkipWithError("the entry point kept the wrong messages (the store read other settings)");
    return;
  }
  for (auto _ : state) {
    refill(handler.get(), batch.messages.get());
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        velmute::batchAddMsgReplacement(handler.get(), selector, objc::fromBool(true), objc::fromBool(false)));
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(messages));
}

}  // namespace

void registerEntryPointBenchmarks() {
  benchmark::RegisterBenchmark(batchName("entry-point", 1000, 1000).c_str(),
                               [](benchmark::State& state) { entryPoint(state, 1000, 1000); })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
