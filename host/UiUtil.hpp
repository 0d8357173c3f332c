// The host's bar heights and colours. Older or trimmed hosts may lack either class; callers
// then leave that piece of their layout out.
#pragma once

#include "objc/Foundation.hpp"

namespace host {

struct UiUtil {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"UiUtil">(); }
  [[nodiscard]] static bool answersBarHeights() {
    return objc::classAnswers<objc::CGFloat>(klass(), objc::sel<"normalStatusBarHeight">()) &&
           objc::classAnswers<objc::CGFloat>(klass(), objc::sel<"navigationBarHeight">());
  }
  [[nodiscard]] static objc::CGFloat normalStatusBarHeight() {
    return objc::sendIfResponds<objc::CGFloat>(klass(), objc::sel<"normalStatusBarHeight">());
  }
  [[nodiscard]] static objc::CGFloat navigationBarHeight() {
    return objc::sendIfResponds<objc::CGFloat>(klass(), objc::sel<"navigationBarHeight">());
  }
};

struct WCColor {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"WCColor">(); }
  // The background of the host's grouped settings tables; nil where the host has none.
  [[nodiscard]] static id backgroundColor() {
    return objc::sendIfResponds<id>(klass(), objc::sel<"backgroundColor">());
  }
};

}  // namespace host
