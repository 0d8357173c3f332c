// Selectors and classes named once in the source and looked up once at run time.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "objc/Runtime.hpp"

namespace objc {

// A string literal usable as a template argument, so each name gets its own cache.
template <std::size_t N>
struct Name {
  char text[N]{};
  constexpr Name(const char (&literal)[N]) noexcept {  // NOLINT(google-explicit-constructor)
    std::copy_n(literal, N, text);
  }
};

// The selector named `S`, registered on first use and cached for the process.
template <Name S>
[[nodiscard]] SEL sel() noexcept {
  static const SEL cached = sel_registerName(S.text);
  return cached;
}

// The class named `C`, or null while the process has no such class. Only a found class is
// cached, so a class that appears later is still found.
template <Name C>
[[nodiscard]] Class cls() noexcept {
  static std::atomic<Class> cached{nullptr};
  Class found = cached.load(std::memory_order_acquire);
  if (found == nullptr) {
    found = objc_lookUpClass(C.text);
    if (found != nullptr) {
      cached.store(found, std::memory_order_release);
    }
  }
  return found;
}

// Uncached lookup, for names known only at run time.
[[nodiscard]] inline Class classNamed(const char* name) noexcept { return objc_lookUpClass(name); }

}  // namespace objc
