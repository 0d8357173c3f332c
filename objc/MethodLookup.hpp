// Finding a class's methods without running any of the class's code.
//
// The runtime's own lookups (class_getInstanceMethod, class_respondsToSelector,
// class_getMethodImplementation) resolve a method the class lacks: they send the class
// +resolveInstanceMethod:, which first runs its +initialize, on both runtimes. That is host
// code: it may raise, and it would initialise the host's classes at our load, before the app
// itself does. The binding reads the method lists the class chain itself holds instead, so
// every test of a method's existence here is safe to make from a noexcept function.
#pragma once

#include "objc/Runtime.hpp"

namespace objc {

// The method `cls` itself defines for `selector` (not one a superclass defines), or null.
[[nodiscard]] Method ownMethod(Class cls, SEL selector) noexcept;

// The method instances of `cls` run for `selector`: the nearest definition in the class
// chain, or null where no class in it defines one. Read afresh each time, so a method a
// class gained since is found; for the few look-ups that need the method itself.
[[nodiscard]] Method findInstanceMethod(Class cls, SEL selector) noexcept;

// Whether instances of `cls` have `selector`, defined or inherited. A method once found is
// remembered for the class (the runtime never takes one away); a missing one is looked for
// again next time, so a method added later counts from then on. Never throws: where the
// memory to remember runs out, the lists are read again next time.
[[nodiscard]] bool classHasInstanceMethod(Class cls, SEL selector) noexcept;

// Whether the class itself has `selector` (a class method, through its metaclass).
[[nodiscard]] inline bool classHasClassMethod(Class cls, SEL selector) noexcept {
  return cls != nullptr && classHasInstanceMethod(object_getClass(asId(cls)), selector);
}

}  // namespace objc
