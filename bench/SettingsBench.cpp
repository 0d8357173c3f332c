// A sync thread's wait for the settings snapshot, alone and while the main thread changes a
// switch in a loop (each change writes the user defaults and synchronizes them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "Figures.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "objc/AutoreleasePool.hpp"

namespace bench {
namespace {

void readSettings(benchmark::State& state) {
  auto& config = velmute::VelmuteConfig::sharedConfig();
  const bool withWriter = state.range(0) != 0;
  std::atomic<bool> stop{false};
  std::atomic<bool> writing{false};
  std::thread writer;
  if (withWriter) {
    writer = std::thread([&] {
      const objc::AutoreleasePool pool;
      const bool was = config.noticesOn();
      bool on = was;
      while (!stop.load(std::memory_order_relaxed)) {
        on = !on;
        config.setNoticesOn(on);
        writing.store(true, std::memory_order_relaxed);
      }
      config.setNoticesOn(was);
    });
    while (!writing.load(std::memory_order_relaxed)) {
      std::this_thread::yield();
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(config.settings());
  }
  stop.store(true, std::memory_order_relaxed);
  if (writer.joinable()) {
    writer.join();
  }
}

}  // namespace

void registerSettingsBenchmarks() {
  benchmark::RegisterBenchmark(kSettingsAlone, &readSettings)->Arg(0)->UseRealTime();
  benchmark::RegisterBenchmark(kSettingsWhileWriting, &readSettings)->Arg(1)->UseRealTime();
}

}  // namespace bench
