// The library's load when memory runs out at any allocation of its own: for each n, a child
// process loads Velmute the way the device's loader does with the n-th C++ allocation
// failing (std::bad_alloc), then hands the host a batch. The host must start every time and
// every message the library does not block must reach it, and the log must not blame the
// host for what memory did; the runs go on until one loads with no allocation left to fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "sim_device.h"

namespace {

// Allocations left before the one that fails; negative: none fails.
std::atomic<long> allocationsLeft{-1};
std::atomic<bool> failed{false};

void* allocate(std::size_t size) {
  if (allocationsLeft.load(std::memory_order_relaxed) >= 0 &&
      allocationsLeft.fetch_sub(1, std::memory_order_relaxed) == 0) {
    failed.store(true, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

// The program's allocation functions, which every library in the process (Velmute.dylib
// included) reaches.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }

namespace {

enum Outcome : int {
  Survived = 0,       // the allocation failed during the load; the host took its batch
  NothingFailed = 3,  // the load needed fewer allocations
  MessageLost = 4,
  NotLoaded = 5,
};

// In a child: load with allocation `n` failing, then deliver a batch of one message no
// setting blocks.
[[noreturn]] void loadFailingAt(long n, const std::string& log) {
  const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (logFile >= 0) {
    dup2(logFile, 2);  // what the library logs, for the parent to read
    close(logFile);
  }
  allocationsLeft.store(n);
  const int loaded = sim_load_tweaks(sim_host_bundle_identifier());
  allocationsLeft.store(-1);
  if (loaded != 1) {
    std::_Exit(NotLoaded);
  }
  {
    const objc::AutoreleasePool pool;
    const objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf({sim::message({"alice", "lunch?"})}));
    (void)sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false);
    if (sim::received("alice") != std::vector<std::string>{"lunch?"}) {
      std::_Exit(MessageLost);
    }
  }
  std::fflush(nullptr);
  std::_Exit(failed.load() ? Survived : NothingFailed);
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LoadFault, TheHostStartsAndGetsItsMessagesWhicheverAllocationOfTheLoadFails) {
  const std::string log = std::string(sim_device_root()) + "/load-fault.log";
  constexpr long kMost = 20000;  // far more than a load makes
  long n = 0;
  for (; n < kMost; ++n) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      loadFailingAt(n, log);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "allocation " << n << ": the host ended with signal " << WTERMSIG(status);
    // The log says what happened: memory ran out, not that the host or another party lacks
    // something.
    const std::string logged = contentsOf(log);
    for (const char* misleading : {"no UIViewController", "another party's class"}) {
      EXPECT_EQ(logged.find(misleading), std::string::npos) << "allocation " << n << ":\n" << logged;
    }
    if (WEXITSTATUS(status) == NothingFailed) {
      break;
    }
    ASSERT_EQ(WEXITSTATUS(status), Survived) << "allocation " << n;
  }
  EXPECT_GT(n, 0) << "the load allocates";
  EXPECT_LT(n, kMost);
  std::printf("the load survived each of its %ld allocations failing\n", n);
}

}  // namespace

int main(int argc, char** argv) {
  if (sim_device_boot(VELMUTE_TEST_DEVICE_ROOT "-loadfault", argc, argv) != 0) {
    return 2;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
