// The batch replacement, the literal algorithm and the floor on the same sync batches.
//
// Each iteration refills the handler's pending list, which is not timed: the time of the
// pass alone is measured and handed to the benchmark as manual time (the effect of
// PauseTiming around the refill, without its clock overhead on small batches). The timed
// part includes the autorelease pool the host's entry point wraps the pass in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "References.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "objc/AutoreleasePool.hpp"

namespace bench {
namespace {

using Pass = std::function<void(id handler)>;

void runPass(benchmark::State& state, std::size_t messages, const Lists& lists, const Pass& pass, bool filters) {
  const Batch batch = makeBatch(messages, lists);
  const objc::StrongRef handler = makeHandler();

  refill(handler.get(), batch.messages.get());
  {
    const objc::AutoreleasePool pool;
    pass(handler.get());
  }
  const std::size_t expected = filters ? batch.kept : messages;
  if (pendingCount(handler.get()) != expected) {
    state.SkipWithError("the pass kept the wrong messages");
    return;
  }

  for (auto _ : state) {
    refill(handler.get(), batch.messages.get());
    const auto start = std::chrono::steady_clock::now();
    {
      const objc::AutoreleasePool pool;
      pass(handler.get());
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(messages));
}

void add(const std::string& name, std::size_t messages, std::size_t entries, Pass (*make)(const Lists&), bool filters) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [=](benchmark::State& state) {
                                 const Lists& lists = listsOf(entries);
                                 runPass(state, messages, lists, make(lists), filters);
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

Pass libraryPass(const Lists& lists) {
  auto settings = std::make_shared<const velmute::BlockingSettings>(settingsFor(lists, false));
  return
      [settings](id handler) { (void)velmute::filterPendingMessages({handler}, *settings, &velmute::postBlockNotice); };
}

Pass literalPass(const Lists& lists) {
  return [&lists](id handler) { literalFilter(handler, lists); };
}

Pass floorOnly(const Lists& /*lists*/) {
  return [](id handler) { floorPass(handler); };
}

Pass verdictFieldsFloor(const Lists& /*lists*/) {
  return [](id handler) { verdictFieldsFloorPass(handler); };
}

}  // namespace

std::string batchName(const char* pass, std::size_t messages, std::size_t entries) {
  return std::string("batch/") + pass + "/messages:" + std::to_string(messages) + "/entries:" + std::to_string(entries);
}

void registerBatchBenchmarks() {
  for (const std::size_t entries : {10U, 1000U, 10000U, 100000U}) {
    add(batchName("library", 1000, entries), 1000, entries, &libraryPass, true);
  }
  for (const std::size_t messages : {10U, 10000U}) {
    add(batchName("library", messages, 1000), messages, 1000, &libraryPass, true);
  }
  // The literal algorithm's cost grows with the lists; 100,000 entries would take seconds
  // per batch and adds nothing to the comparison.
  for (const std::size_t entries : {10U, 1000U, 10000U}) {
    add(batchName("literal", 1000, entries), 1000, entries, &literalPass, true);
  }
  for (const std::size_t messages : {10U, 1000U, 10000U}) {
    add(batchName("floor", messages, 1000), messages, 1000, &floorOnly, false);
  }
  // Batches name entries of their lists, so each list size has its own.
  for (const std::size_t entries : {10U, 1000U, 10000U, 100000U}) {
    add(batchName("floor-verdict-fields", 1000, entries), 1000, entries, &verdictFieldsFloor, false);
  }
}

}  // namespace bench
