// Rows of the settings screen's class table whose method fails open: whatever the method's
// work throws (a C++ exception of ours, an Objective-C exception a host object raises) is
// caught and logged once, and the method returns a zero value, having changed no setting
// after the fault. The screen's methods are our own, with no host implementation behind
// them, so nothing else is left to run.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/ScreenIdentity.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Names.hpp"
#include "objc/Runtime.hpp"

namespace velmute {
namespace detail {

// "-[VelmuteViewController selector]", made at compile time: naming the entry point costs
// nothing on a call that does not fail.
template <objc::Name Selector, objc::Name ClassName>
struct ScreenEntryPoint {
  static constexpr std::string_view kOpen = "-[";
  static constexpr std::string_view kClass = ClassName.text;
  static constexpr std::string_view kSelector = Selector.text;
  static constexpr std::size_t kSize = kOpen.size() + kClass.size() + 1 + kSelector.size() + 1;
  static constexpr std::array<char, kSize> kText = [] {
    std::array<char, kSize> text{};
    std::size_t at = 0;
    for (const std::string_view part : {kOpen, kClass, std::string_view(" "), kSelector, std::string_view("]")}) {
      for (const char c : part) {
        text.at(at++) = c;
      }
    }
    return text;
  }();
  [[nodiscard]] static constexpr std::string_view name() noexcept { return {kText.data(), kText.size()}; }
};

template <auto Fn, objc::Name Selector, objc::Name ClassName>
struct FailingOpen;

template <class R, class... Args, R (*Fn)(id, SEL, Args...), objc::Name Selector, objc::Name ClassName>
struct FailingOpen<Fn, Selector, ClassName> {
  static R run(id self, SEL cmd, Args... args) {
    return failOpen(
        ScreenEntryPoint<Selector, ClassName>::name(), [&] { return Fn(self, cmd, args...); },
        [] { return objc::zeroResult<R>(); });
  }
};

}  // namespace detail

// The screen's method `Selector`, implemented by `Fn` and failing open; `ClassName` names
// the library's class it is a method of (by default the settings screen).
template <auto Fn, objc::Name Selector, objc::Name ClassName = kScreenClassName>
[[nodiscard]] constexpr objc::MethodRow screenMethod() noexcept {
  return objc::method<&detail::FailingOpen<Fn, Selector, ClassName>::run>(Selector.text);
}

// The name the screen's method `Selector` is logged under.
template <objc::Name Selector, objc::Name ClassName = kScreenClassName>
[[nodiscard]] constexpr std::string_view screenEntryPoint() noexcept {
  return detail::ScreenEntryPoint<Selector, ClassName>::name();
}

}  // namespace velmute
