// The keyword list replaced while sync threads filter batches: every batch sees one whole
// list, and the counts add up to what the batches dropped. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Velmute/counts/ProcessDropCounts.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "integration/SimHost.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using testing_support::stringArray;

// The setter replaces the list 200 times while each worker filters 400 batches, so replacements
// and batches can overlap in many places.
constexpr int kReplacements = 200;
constexpr int kThreads = 2;
constexpr int kBatchesPerThread = 400;

TEST(KeywordConcurrency, EachBatchSeesOneWholeListAndEveryDropIsCounted) {
  const objc::AutoreleasePool pool;
  VelmuteConfig config;
  config.setKeywordStageOn(true);
  config.setKeywordList(stringArray({"alpha"}));
  // A baseline, since the counts belong to the process and earlier tests may have raised them;
  // only the difference is checked.
  const DropCounts before = dropCounts();

  std::atomic<int> ready{0};
  // A starting gate: each thread adds itself, then spins until kThreads + 1 = 3 have arrived, the
  // workers and the setter. A thread that never called it would leave the others spinning forever.
  const auto startTogether = [&ready] {
    ready.fetch_add(1);
    while (ready.load() < kThreads + 1) {
      std::this_thread::yield();
    }
  };
  std::thread setter([&] {
    const objc::AutoreleasePool threadPool;
    startTogether();
    for (int g = 1; g <= kReplacements; ++g) {
      const objc::AutoreleasePool replacementPool;
      // Odd rounds set "beta" and even ones "alpha", so either list drops exactly one of a batch's
      // three messages.
      config.setKeywordList(stringArray({g % 2 == 0 ? "alpha" : "beta"}));
    }
  });
  std::vector<int> faults(kThreads, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      const objc::AutoreleasePool threadPool;
      // Owns the messages; batch holds only their bare pointers, so held must outlive its use.
      std::vector<objc::StrongRef> held;
      std::vector<id> batch;
      for (const char* text : {"alpha x", "beta y", "gamma"}) {
        held.push_back(objc::StrongRef::retain(sim::message({"alice", text})));
        batch.push_back(held.back().get());
      }
      const objc::StrongRef handler = sim::newSyncHandler();
      startTogether();
      for (int b = 0; b < kBatchesPerThread; ++b) {
        const objc::AutoreleasePool batchPool;
        // Filtering takes the dropped message out of the handler's list, so all three are put back
        // each round.
        sim::setPending(handler.get(), sim::arrayOf(batch));
        (void)filterPendingMessages({handler.get()}, *config.settings(), &postBlockNotice);
        std::vector<std::string> kept;
        objc::forEach(objc::valueForKey(handler.get(), objc::str<"m_arrMsgList">()),
                      [&](id m) { kept.push_back(sim::contentOf(m)); });
        // A batch that mixed two lists could keep only "gamma" or all three; either counts as a
        // fault.
        const bool one =
            kept == std::vector<std::string>{"beta y", "gamma"} || kept == std::vector<std::string>{"alpha x", "gamma"};
        // Each worker writes only its own element, and the main thread reads them after the joins,
        // so no lock is needed.
        faults[static_cast<std::size_t>(t)] += one ? 0 : 1;
      }
    });
  }
  for (std::thread& w : workers) {
    w.join();
  }
  setter.join();
  for (const int f : faults) {
    EXPECT_EQ(f, 0);
  }
  // One drop per batch: 2 * 400 = 800.
  EXPECT_EQ(dropCounts().keyword - before.keyword, static_cast<std::uint64_t>(kThreads * kBatchesPerThread));
  // The setters above persist their values, which would otherwise carry over into later tests.
  for (id key : {keys::keywordStage(), keys::keywordList()}) {
    testing_support::removeDefaultsKey(key);
  }
}

}  // namespace
}  // namespace velmute
