// Long runs against the simulated host linked into this program: the library's hooks are
// installed here (and its screens defined) exactly as its load-time initialisers do, so the settings store
// the tests change is the very one the hooked entry points read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Velmute/HookTable.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/AutoreleasePool.hpp"
#include "robustness/Scale.hpp"

namespace robustness {
Counts counts;
}  // namespace robustness

namespace {

void readCount(const char* arg, const char* flag, long& out) {
  const std::size_t n = std::strlen(flag);
  if (std::strncmp(arg, flag, n) == 0) {
    const long value = std::strtol(arg + n, nullptr, 10);
    out = value > 0 ? value : out;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    readCount(argv[i], "--generations=", robustness::counts.generations);
    readCount(argv[i], "--messages=", robustness::counts.messages);
    readCount(argv[i], "--batches=", robustness::counts.batches);
  }
  {
    const objc::AutoreleasePool pool;
    velmute::defineScreens();
    for (const auto initialiser : {velmute::Initialiser::ServiceCenter, velmute::Initialiser::Features}) {
      for (const velmute::RowOutcome& outcome : velmute::installHooks(initialiser)) {
        if (!objc::isInstalled(outcome.result)) {
          std::fprintf(stderr, "hook %s %s not installed: %s\n", outcome.row->hook.className,
                       outcome.row->hook.selector, objc::describe(outcome.result).data());
          return 1;
        }
      }
    }
  }
  return RUN_ALL_TESTS();
}
