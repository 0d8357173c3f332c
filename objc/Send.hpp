// The typed message send. A message to nil runs nothing and yields a zero value, as
// Objective-C messaging does.
#pragma once

#include <type_traits>

#include "objc/Runtime.hpp"

namespace objc {

template <class R = void, class... Args>
R send(id receiver, SEL selector, Args... args) {
  if (receiver == nullptr) {
    return zeroResult<R>();
  }
  using Fn = R (*)(id, SEL, Args...);
  return impAs<Fn>(implementationFor(receiver, selector))(receiver, selector, args...);
}

template <class R = void, class... Args>
R send(Class receiver, SEL selector, Args... args) {
  return send<R>(asId(receiver), selector, args...);
}

// A message to super from a method of a class whose superclass is `staticSuperclass`. Pass
// the superclass the running method's class was made on, never object_getClass(self)'s.
template <class R = void, class... Args>
R sendSuper(Class staticSuperclass, id receiver, SEL selector, Args... args) {
  if (receiver == nullptr || staticSuperclass == nullptr) {
    return zeroResult<R>();
  }
  return callSuperImplementation<R>(staticSuperclass, receiver, selector, args...);
}

// Whether the object's class has the method (defined or inherited); nil responds to nothing.
[[nodiscard]] inline bool respondsTo(id object, SEL selector) noexcept {
  return object != nullptr && classHasInstanceMethod(object_getClass(object), selector);
}

// Sends only when the receiver has the method, otherwise yields a zero value: for host
// objects whose shape we do not control.
template <class R = void, class... Args>
R sendIfResponds(id receiver, SEL selector, Args... args) {
  if (!respondsTo(receiver, selector)) {
    return zeroResult<R>();
  }
  return send<R>(receiver, selector, args...);
}

template <class R = void, class... Args>
R sendIfResponds(Class receiver, SEL selector, Args... args) {
  return sendIfResponds<R>(asId(receiver), selector, args...);
}

}  // namespace objc
