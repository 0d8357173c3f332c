// Opening the settings screen: made by its class name, its view loaded (which builds the
// whole table from the store), then closed. Its list rows show counts from the store's
// snapshot, so the cost must not grow with the lists.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "StoredLists.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

void openScreen(benchmark::State& state, std::size_t entries) {
  const Lists& lists = listsOf(entries);
  const StoredLists stored(lists, {ListKind::Room, ListKind::User});
  Class screenClass = velmute::velmuteViewControllerClass();
  if (screenClass == nullptr) {
    state.SkipWithError("the host has no UIViewController to make the screen on");
    return;
  }
  for (auto _ : state) {
    const objc::AutoreleasePool pool;
    id screen = objc::send<id>(objc::send<id>(screenClass, objc::sel<"alloc">()), objc::sel<"init">());
    benchmark::DoNotOptimize(objc::send<id>(screen, objc::sel<"view">()));
    objc::send(screen, objc::sel<"release">());
  }
}

}  // namespace

std::string screenName(std::size_t entries) { return "screen/open/entries:" + std::to_string(entries); }

void registerScreenBenchmarks() {
  for (const std::size_t entries : {1000U, 100000U}) {
    benchmark::RegisterBenchmark(screenName(entries).c_str(), [entries](benchmark::State& state) {
      openScreen(state, entries);
    })->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace bench
