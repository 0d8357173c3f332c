// The typed message send. A message to nil runs nothing and yields a zero value, as
// Objective-C messaging does.
//
// The types of a send come from its call site, which the Objective-C compiler never sees.
// Debug builds therefore compare them, once per class, selector and call type, with the
// encoding of the method the receiver runs, and stop the process on a mismatch (an `int`
// where the method takes a 64-bit integer, a C++ bool for a BOOL). Release builds only
// derive the call's encoding while compiling, so every send has one, and pay nothing.
//
// The host's own methods are declared by nobody but the host: for them every build asks
// first (answers, sendIfResponds), and a method whose types differ from the call's is
// treated as missing, said once in the log, and never called.
#pragma once

#include <type_traits>

#include "objc/MethodLookup.hpp"
#include "objc/Runtime.hpp"
#include "objc/TypeEncoding.hpp"

namespace objc {

namespace detail {
// Whether `cls` (a metaclass for a class method) has the method `selector` and a call of the
// types of `call` runs it correctly; a method that exists with other types is written to the
// log, once per class, selector and call. Every build.
[[nodiscard]] bool answersCall(Class cls, SEL selector, const char* call);

#if VELMUTE_CHECKED_SENDS
// Stops the process, naming both encodings, when `cls` (a metaclass for a class method)
// has the method `selector` and its encoding does not take the types of `call`. A method
// the class lacks is left to the runtime's own handling of unknown messages.
void checkCall(Class cls, SEL selector, const char* call) noexcept;
#endif

template <class R, class... Args>
void checkSend([[maybe_unused]] Class cls, [[maybe_unused]] SEL selector) {
  static_assert(callEncoding<R, Args...>()[0] != '\0');
#if VELMUTE_CHECKED_SENDS
  checkCall(cls, selector, callEncoding<R, Args...>());
#endif
}
}  // namespace detail

template <class R = void, class... Args>
R send(id receiver, SEL selector, Args... args) {
  if (receiver == nullptr) {
    return zeroResult<R>();
  }
  detail::checkSend<R, Args...>(object_getClass(receiver), selector);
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
  detail::checkSend<R, Args...>(staticSuperclass, selector);
  return callSuperImplementation<R>(staticSuperclass, receiver, selector, args...);
}

// Whether the object's class has the method (defined or inherited); nil responds to nothing.
[[nodiscard]] inline bool respondsTo(id object, SEL selector) noexcept {
  return object != nullptr && classHasInstanceMethod(object_getClass(object), selector);
}

// Whether the object's class has the method and it takes a send of Args... that expects R:
// `answers<void, std::uint32_t>(message, sel<"setM_uiStatus:">())`. Nil answers nothing.
template <class R = void, class... Args>
[[nodiscard]] bool answers(id object, SEL selector) {
  return object != nullptr && detail::answersCall(object_getClass(object), selector, callEncoding<R, Args...>());
}
// The same for the instances of `cls`, before there is one.
template <class R = void, class... Args>
[[nodiscard]] bool instancesAnswer(Class cls, SEL selector) {
  return detail::answersCall(cls, selector, callEncoding<R, Args...>());
}
// The same for a class method of `cls`.
template <class R = void, class... Args>
[[nodiscard]] bool classAnswers(Class cls, SEL selector) {
  return answers<R, Args...>(asId(cls), selector);
}

// Sends only when the receiver has the method and it takes these types, otherwise yields a
// zero value: for host objects whose shape we do not control.
template <class R = void, class... Args>
R sendIfResponds(id receiver, SEL selector, Args... args) {
  if (!answers<R, Args...>(receiver, selector)) {
    return zeroResult<R>();
  }
  return send<R>(receiver, selector, args...);
}

template <class R = void, class... Args>
R sendIfResponds(Class receiver, SEL selector, Args... args) {
  return sendIfResponds<R>(asId(receiver), selector, args...);
}

// A method looked up once for one class and then run on many receivers of that class, for
// loops over objects that share one (a batch's messages): `CachedMethod<id>` for a getter.
// Debug builds check the call's types when it is looked up.
template <class R, class... Args>
class CachedMethod {
 public:
  constexpr CachedMethod() noexcept = default;

  // The method receivers of `receiver`'s class run for `selector`; empty where that class
  // lacks it or has it with other types (and for nil).
  [[nodiscard]] static CachedMethod lookUp(id receiver, SEL selector) {
    if (!answers<R, Args...>(receiver, selector)) {
      return {};
    }
    detail::checkSend<R, Args...>(object_getClass(receiver), selector);
    return CachedMethod(implementationFor(receiver, selector), selector);
  }

  [[nodiscard]] explicit operator bool() const noexcept { return imp_ != nullptr; }

  // Runs the method on `receiver`, an object of the class it was looked up for; a zero
  // value when empty or for nil.
  R operator()(id receiver, Args... args) const {
    if (imp_ == nullptr || receiver == nullptr) {
      return zeroResult<R>();
    }
    return impAs<R (*)(id, SEL, Args...)>(imp_)(receiver, selector_, args...);
  }

 private:
  CachedMethod(IMP imp, SEL selector) noexcept : imp_(imp), selector_(selector) {}

  IMP imp_ = nullptr;
  SEL selector_ = nullptr;
};

}  // namespace objc
