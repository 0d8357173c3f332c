// A host thread calls hooked methods while the library installs them: every call runs
// either the host's own method or our replacement forwarding to it, never a replacement
// that finds nothing to forward to.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "objc/Hook.hpp"
#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "support/RuntimeThread.hpp"

namespace {

constexpr std::size_t kClasses = 400;

int hostValue(id /*self*/, SEL /*cmd*/, int x) { return x + 1; }

// One replacement (so one slot) per class; it doubles what the host's method gives, so a
// call that found nothing to forward to yields 0.
template <std::size_t N>
int probeValue(id self, SEL /*cmd*/, int x) {
  return objc::callPrevious<&probeValue<N>>(self, x) * 2;
}

template <std::size_t... N>
std::array<objc::Replacement, kClasses> probeReplacements(std::index_sequence<N...> /*indices*/) {
  return {objc::replacement<&probeValue<N>>()...};
}

std::string probeClassName(std::size_t n) { return "HookProbe" + std::to_string(n); }

Class makeClass(const std::string& name, Class super, bool definesValue) {
  Class c = objc_allocateClassPair(super, name.c_str(), 0);
  if (definesValue) {
    class_addMethod(c, sel_registerName("value:"), objc::asImp(&hostValue), "i20@0:8i16");
  }
  objc_registerClassPair(c);
  return c;
}

// Even classes define the method, odd ones inherit it from a class nobody hooks, so both
// ways of installing run under the calls.
Class makeProbeClass(std::size_t n) {
  static const Class base = makeClass("HookProbeBase", objc::cls<"NSObject">(), true);
  return n % 2 == 0 ? makeClass(probeClassName(n), objc::cls<"NSObject">(), true)
                    : makeClass(probeClassName(n), base, false);
}

TEST(HookInstallProbe, ACallDuringInstallationAlwaysReachesTheHostsMethod) {
  std::vector<std::string> names;
  std::vector<id> objects;
  for (std::size_t n = 0; n < kClasses; ++n) {
    names.push_back(probeClassName(n));
    objects.push_back(objc::send<id>(objc::send<id>(makeProbeClass(n), objc::sel<"alloc">()), objc::sel<"init">()));
  }
  const auto replacements = probeReplacements(std::make_index_sequence<kClasses>{});

  // The host thread keeps calling the class whose row is being installed; the installer
  // starts on a row once the host is calling that class.
  std::atomic<std::size_t> installing{0};
  std::atomic<std::size_t> calling{kClasses};
  long calls = 0;
  long nothingToForwardTo = 0;
  std::thread host([&] {
    const testing_support::RuntimeThread registered;
    const SEL value = objc::sel<"value:">();
    for (std::size_t n = 0; n < kClasses;) {
      const int result = objc::send<int>(objects[n], value, 1);
      ++calls;
      nothingToForwardTo += result == 0 ? 1 : 0;
      EXPECT_TRUE(result == 2 || result == 4 || result == 0) << result;
      calling.store(n, std::memory_order_release);
      n = installing.load(std::memory_order_acquire);
    }
  });
  for (std::size_t n = 0; n < kClasses; ++n) {
    installing.store(n, std::memory_order_release);
    while (calling.load(std::memory_order_acquire) != n) {
      std::this_thread::yield();
    }
    const objc::HookRow row{names[n].c_str(), "value:", objc::HookSide::Instance, objc::HookKind::Replace,
                            replacements.at(n)};
    EXPECT_EQ(objc::install(row), objc::InstallResult::Installed) << names[n];
  }
  installing.store(kClasses, std::memory_order_release);
  host.join();

  std::cout << "calls during installation: " << calls << ", found nothing to forward to: " << nothingToForwardTo
            << '\n';
  EXPECT_EQ(nothingToForwardTo, 0);
  for (id object : objects) {
    EXPECT_EQ(objc::send<int>(object, objc::sel<"value:">(), 1), 4);
    objc::send(object, objc::sel<"release">());
  }
}

}  // namespace
