// Objective-C classes defined from C++, written as a table that reads like the class:
//
//   constexpr objc::ClassDefinition kCounterClass{
//       "Counter", "NSObject",
//       objc::protocols("NSCopying"),
//       objc::ivars(
//           objc::strongProperty<"label">(),               // -label, -setLabel: (retains)
//           objc::scalarProperty<"count", std::int64_t>()),  // -count, -setCount:
//       objc::methods(
//           objc::method<&counterInit>("init"),
//           objc::method<&counterIncrement>("increment:"))};
//
//   Class counter = objc::definedClass<kCounterClass>();
//
// Methods are plain C++ functions taking (id self, SEL cmd, arguments...); each method's
// type encoding comes from that signature. A method body reads and writes the variables
// with ivarGet/ivarSet (InstanceVariables.hpp) and messages super with sendSuper.
//
// The class is made on first use of definedClass and never again. It gets a generated
// -dealloc that releases what the strong variables hold and then runs the superclass's
// -dealloc; a table must not list dealloc itself. Nothing is made (definedClass yields nil)
// when the name is already taken, by the host or by anyone else, so a class of ours never
// replaces or extends someone else's; nor when the superclass is missing, a variable's name
// is already used by the superclass, or two rows give the same selector. A protocol the
// process does not have is left out and the class is still made.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <span>
#include <type_traits>

#include "objc/Implementation.hpp"
#include "objc/InstanceVariables.hpp"
#include "objc/Names.hpp"
#include "objc/Runtime.hpp"
#include "objc/Send.hpp"

namespace objc {

enum class Ownership {
  Strong,  // an object, retained while held and released by the generated dealloc
  Plain,   // a scalar or struct, copied
};

struct IvarRow {
  const char* name;
  std::size_t size;
  std::size_t alignment;
  std::string_view encoding;
  Ownership ownership;
  bool accessors;  // a property: getter `name`, setter `setName:`
  MethodImplementation getter;
  MethodImplementation setter;
};

struct MethodRow {
  const char* selector;
  MethodImplementation implementation;
};

namespace detail {

template <Name N>
id strongGetter(id self, SEL /*cmd*/) {
  return ivarGet<N, id>(self);
}
template <Name N>
void strongSetter(id self, SEL /*cmd*/, id value) {
  ivarSet<N, id>(self, value);
}
template <Name N, class T>
T plainGetter(id self, SEL /*cmd*/) {
  return ivarGet<N, T>(self);
}
template <Name N, class T>
void plainSetter(id self, SEL /*cmd*/, T value) {
  ivarSet<N, T>(self, value);
}

template <Name N, class T, Ownership O, bool Accessors>
constexpr IvarRow ivarRow() noexcept {
  static_assert(std::is_trivially_copyable_v<T>);
  static_assert((O == Ownership::Strong) == std::is_same_v<T, id>, "object variables are strong, others plain");
  if constexpr (O == Ownership::Strong) {
    return {N.text,
            sizeof(id),
            alignof(id),
            encodingOf<T>(),
            O,
            Accessors,
            implementationOf<&strongGetter<N>>(),
            implementationOf<&strongSetter<N>>()};
  } else {
    return {N.text,
            sizeof(T),
            alignof(T),
            encodingOf<T>(),
            O,
            Accessors,
            implementationOf<&plainGetter<N, T>>(),
            implementationOf<&plainSetter<N, T>>()};
  }
}

}  // namespace detail

// An object variable the class owns.
template <Name N>
[[nodiscard]] constexpr IvarRow strongIvar() noexcept {
  return detail::ivarRow<N, id, Ownership::Strong, false>();
}
// An object variable the class owns, with a getter and a retaining setter.
template <Name N>
[[nodiscard]] constexpr IvarRow strongProperty() noexcept {
  return detail::ivarRow<N, id, Ownership::Strong, true>();
}
// A scalar or struct variable.
template <Name N, class T>
[[nodiscard]] constexpr IvarRow plainIvar() noexcept {
  return detail::ivarRow<N, T, Ownership::Plain, false>();
}
// A scalar or struct variable with a getter and a setter.
template <Name N, class T>
[[nodiscard]] constexpr IvarRow plainProperty() noexcept {
  return detail::ivarRow<N, T, Ownership::Plain, true>();
}

// An instance method implemented by `Fn`, a function taking (id self, SEL cmd, arguments...).
template <auto Fn>
[[nodiscard]] constexpr MethodRow method(const char* selector) noexcept {
  return {selector, implementationOf<Fn>()};
}

template <class... Names>
[[nodiscard]] constexpr std::array<const char*, sizeof...(Names)> protocols(Names... names) noexcept {
  return {names...};
}
template <class... Rows>
[[nodiscard]] constexpr std::array<IvarRow, sizeof...(Rows)> ivars(Rows... rows) noexcept {
  return {rows...};
}
template <class... Rows>
[[nodiscard]] constexpr std::array<MethodRow, sizeof...(Rows)> methods(Rows... rows) noexcept {
  return {rows...};
}

template <std::size_t P, std::size_t I, std::size_t M>
struct ClassDefinition {
  const char* name;
  const char* superclass;
  std::array<const char*, P> protocols;
  std::array<IvarRow, I> ivars;
  std::array<MethodRow, M> methods;
};

template <std::size_t P, std::size_t I, std::size_t M>
ClassDefinition(const char*, const char*, std::array<const char*, P>, std::array<IvarRow, I>, std::array<MethodRow, M>)
    -> ClassDefinition<P, I, M>;

namespace detail {

struct ClassDefinitionView {
  const char* name;
  const char* superclass;
  std::span<const char* const> protocols;
  std::span<const IvarRow> ivars;
  std::span<const MethodRow> methods;
};

template <std::size_t P, std::size_t I, std::size_t M>
ClassDefinitionView viewOf(const ClassDefinition<P, I, M>& d) noexcept {
  return {d.name, d.superclass, d.protocols, d.ivars, d.methods};
}

// Makes and registers the class, with `dealloc` as its -dealloc; nil when it cannot.
[[nodiscard]] Class defineClass(const ClassDefinitionView& definition, const MethodImplementation& dealloc);

// Releases and clears what the strong variables `ivars` of `cls` hold in `self`.
void releaseStrongIvars(Class cls, std::span<const IvarRow> ivars, id self);

template <const auto& D>
struct DefinedClass {
  static inline std::atomic<Class> made{nullptr};
  static inline std::mutex making;
};

template <const auto& D>
Class definedClassImpl();

// One per definition, so each level of a hierarchy of our classes releases its own variables
// and continues at its own superclass.
template <const auto& D>
void generatedDealloc(id self, SEL cmd) {
  Class own = definedClassImpl<D>();
  releaseStrongIvars(own, D.ivars, self);
  sendSuper(class_getSuperclass(own), self, cmd);
}

template <const auto& D>
Class definedClassImpl() {
  using State = DefinedClass<D>;
  Class made = State::made.load(std::memory_order_acquire);
  if (made != nullptr) {
    return made;
  }
  // Not made yet, or it could not be made (its superclass may appear later, or memory ran
  // out): try again.
  try {
    const std::lock_guard<std::mutex> lock(State::making);
    made = State::made.load(std::memory_order_relaxed);
    if (made == nullptr) {
      made = defineClass(viewOf(D), implementationOf<&generatedDealloc<D>>());
      State::made.store(made, std::memory_order_release);
    }
    return made;
  } catch (const std::exception&) {
    return nullptr;  // its callers may be noexcept: nil, as for a class not made yet
  }
}

}  // namespace detail

// The class `D` describes, made on first use; nil while it cannot be made.
template <const auto& D>
[[nodiscard]] Class definedClass() {
  return detail::definedClassImpl<D>();
}

// The superclass the class `D` was made on, which its methods message as super; nil while
// the class cannot be made.
template <const auto& D>
[[nodiscard]] Class definedSuperclass() {
  Class made = definedClass<D>();
  return made != nullptr ? class_getSuperclass(made) : nullptr;
}

}  // namespace objc
