// The batch replacement, the literal algorithm and the cheapest-read floor on the same sync batches, each
// timed as PassTimer.hpp says.
#include <benchmark/benchmark.h>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "PassTimer.hpp"
#include "References.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"

namespace bench {
namespace {

void runPass(benchmark::State& state, std::size_t messages, const Lists& lists, const Pass& pass, bool filters) {
  const Batch batch = makeBatch(messages, lists);
  timeBatchPass(state, batch.messages.get(), messages, filters ? batch.kept : messages, pass);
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

Pass cheapestReadFloor(const Lists& /*lists*/) {
  return [](id handler) { cheapestReadFloorPass(handler); };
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
  // Batches name entries of their lists, so each list size has its own.
  for (const std::size_t entries : {10U, 1000U, 10000U, 100000U}) {
    add(batchName("floor-cheapest-read", 1000, entries), 1000, entries, &cheapestReadFloor, false);
  }
  for (const std::size_t messages : {10U, 10000U}) {
    add(batchName("floor-cheapest-read", messages, 1000), messages, 1000, &cheapestReadFloor, false);
  }
}

}  // namespace bench
