// The first settings read: the store is made on the first batch after launch, on the
// host's sync thread, so those messages wait for it to read its three lists.
//
// The floor loads a library and reads every entry the cheapest correct way
// (CheapestNameReader), which any index of the names must at least do; the library's pass loads the same library, makes
// a fresh store from the defaults and filters a first batch with it. Both load an empty library: loading ours again
// would install its hooks into this process a second time. Only the load, the read and the batch are timed; unloading,
// freeing the store and refilling the batch are not.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "BenchHost.hpp"
#include "CheapestRead.hpp"
#include "Figures.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

constexpr std::size_t kFirstBatch = 10;

void* loadEmptyLibrary() { return dlopen(VELMUTE_BENCH_EMPTY_LIBRARY, RTLD_NOW | RTLD_LOCAL); }

void floorRead() {
  const objc::AutoreleasePool pool;
  std::vector<id> entries;
  CheapestNameReader reader;
  for (id key : {velmute::keys::memberList(), velmute::keys::roomList(), velmute::keys::userList()}) {
    objc::copyElements(objc::defaultsObject(key), entries);
    for (id entry : entries) {
      const std::string_view name = reader.read(entry);
      benchmark::DoNotOptimize(name.data());
      benchmark::DoNotOptimize(name.size());
    }
  }
}

template <class Timed, class After>
void runFirstRead(benchmark::State& state, std::size_t entries, Timed&& timed, After&& after) {
  if (!storeSettings(listsOf(entries))) {
    state.SkipWithError("the defaults do not hold the benchmark's lists");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    void* library = loadEmptyLibrary();
    timed();
    const auto end = std::chrono::steady_clock::now();
    if (library == nullptr) {
      state.SkipWithError(dlerror());
      return;
    }
    dlclose(library);
    after();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void firstReadFloor(benchmark::State& state, std::size_t entries) {
  runFirstRead(state, entries, &floorRead, [] {});
}

void firstReadLibrary(benchmark::State& state, std::size_t entries) {
  const Batch batch = makeBatch(kFirstBatch, listsOf(entries));
  // The set-up and the handler's release autorelease; the timed part drains its own pool.
  const objc::AutoreleasePool setUp;
  const objc::StrongRef handler = makeHandler();
  refill(handler.get(), batch.messages.get());
  std::unique_ptr<velmute::VelmuteConfig> config;
  bool keptRight = true;
  runFirstRead(
      state, entries,
      [&] {
        const objc::AutoreleasePool pool;
        config = std::make_unique<velmute::VelmuteConfig>();
        (void)velmute::filterPendingMessages(host::SyncCmdHandler{handler.get()}, *config->settings(),
                                             &velmute::postBlockNotice);
      },
      [&] {
        const objc::AutoreleasePool pool;  // the list read back, once a pass
        config.reset();
        keptRight = keptRight && pendingCount(handler.get()) == batch.kept;
        refill(handler.get(), batch.messages.get());
      });
  if (!keptRight) {
    state.SkipWithError("the first batch kept the wrong messages");
  }
}

}  // namespace

std::string firstReadName(const char* pass, std::size_t entries) {
  return std::string("first-read/") + pass + "/entries:" + std::to_string(entries);
}

void registerFirstReadBenchmarks() {
  for (const std::size_t entries : {10U, 1000U, 10000U, 100000U}) {
    benchmark::RegisterBenchmark(firstReadName("floor", entries).c_str(), &firstReadFloor, entries)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(firstReadName("library", entries).c_str(), &firstReadLibrary, entries)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace bench
