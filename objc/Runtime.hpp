// The one place that knows which Objective-C runtime the library runs on.
// Everything else in the code base includes this header instead of <objc/runtime.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "objc/Geometry.hpp"

#if defined(__APPLE__)
// Only arm64 is built for: there objc_msgSend serves every result type and BOOL is bool.
// Another Apple target (x86-64 needs objc_msgSend_stret for struct results and has a
// signed-char BOOL) would compile and then send wrongly; arm64e signs code pointers, which
// the blocks built by hand (Block.hpp) do not.
#if !defined(__arm64__) || defined(__arm64e__)
#error "Velmute builds for arm64 Apple targets only (not arm64e)"
#endif
#include <objc/message.h>
#include <objc/runtime.h>
#define VELMUTE_APPLE_RUNTIME 1
#else
#include <objc/message.h>
#include <objc/runtime.h>
#define VELMUTE_GNU_RUNTIME 1
#endif

// A function the dynamic loader runs when the library is loaded. The library has one, so
// the order in which loaders run several (priorities on ELF, definition order on Mach-O)
// never matters.
#define VELMUTE_LOAD_TIME_INITIALISER __attribute__((constructor))

// Where the platform's Objective-C compiler writes type encodings its own way: clang (the
// phone's) marks a pointer to const "r^" and writes a struct behind two pointers by its tag
// alone; GCC (the GNU runtime's) marks it "^r" and writes the tag alone behind a pointer to
// const. The binding derives its encodings as the platform's compiler does.
struct CompilerEncoding {
  bool constBeforePointer;
  bool tagOnlyBehindTwoPointers;
  bool tagOnlyBehindConst;
};
#if VELMUTE_APPLE_RUNTIME
inline constexpr CompilerEncoding kCompilerEncoding{true, true, false};
#else
inline constexpr CompilerEncoding kCompilerEncoding{false, false, true};
#endif

// Debug builds check every message send against the receiver's own method encoding.
#if !defined(NDEBUG)
#define VELMUTE_CHECKED_SENDS 1
#endif

// The class of global blocks, which the Block ABI names _NSConcreteGlobalBlock: Apple's
// blocks runtime (libclosure, in libSystem) defines it. GCC's libobjc has no blocks runtime
// and GNUstep Base's (_Block_copy, _NSConcreteStackBlock) lacks it, so there it is weak and
// null; a global block is known by its flags there (libobjc2 would define it).
#if VELMUTE_APPLE_RUNTIME
extern "C" void* _NSConcreteGlobalBlock[32];  // NOLINT(bugprone-reserved-identifier): the ABI's name
#else
extern "C" void* _NSConcreteGlobalBlock[] __attribute__((weak));  // NOLINT(bugprone-reserved-identifier)
#endif

namespace objc {

// Foundation's integer types follow the platform's word size on both runtimes.
using NSInteger = long;
using NSUInteger = unsigned long;
// Apple's Foundation types string encodings as NSUInteger; GNUstep's as an enum of unsigned
// int, so its methods take 32 bits there.
#if VELMUTE_APPLE_RUNTIME
using NSStringEncoding = NSUInteger;
#else
using NSStringEncoding = unsigned int;
#endif

// BOOL is the runtime's own type (unsigned char on GNU, bool or signed char on Apple);
// C++ code uses bool and converts here.
[[nodiscard]] constexpr bool toBool(BOOL value) noexcept { return value != 0; }
[[nodiscard]] constexpr BOOL fromBool(bool value) noexcept { return value ? BOOL(1) : BOOL(0); }

// What a message to nil yields: nothing, or a zero value of the result type.
template <class R>
constexpr R zeroResult() noexcept {
  if constexpr (!std::is_void_v<R>) {
    return R{};
  }
}

// Casts a method implementation to the exact function type it will be called with.
template <class Fn>
[[nodiscard]] inline Fn impAs(IMP imp) noexcept {
  // Going through void(*)() is the sanctioned way to change a function pointer's type.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(imp));
}

template <class Fn>
[[nodiscard]] inline IMP asImp(Fn fn) noexcept {
  return reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(fn));
}

// The implementation that a message to `receiver` with `selector` runs.
[[nodiscard]] inline IMP implementationFor(id receiver, SEL selector) {
#if VELMUTE_GNU_RUNTIME
  return objc_msg_lookup(receiver, selector);
#else
  (void)receiver;
  (void)selector;
  // On arm64 objc_msgSend serves every return type, so it is cast to the call's type.
  return asImp(&objc_msgSend);
#endif
}

[[nodiscard]] inline id asId(Class cls) noexcept { return reinterpret_cast<id>(cls); }

// What a global block literal's isa holds (Block.hpp); null where the runtime has no blocks.
[[nodiscard]] inline void* globalBlockClass() noexcept {
  return static_cast<void*>(_NSConcreteGlobalBlock);  // NOLINT(cppcoreguidelines-pro-bounds-array-to-pointer-decay)
}

// The object's class; null for nil.
[[nodiscard]] inline Class classOf(id object) noexcept { return object == nullptr ? nullptr : object_getClass(object); }
// Makes `object` an instance of `cls`, which must be a subclass of its class adding no
// instance variables (a mark, as key-value observing does).
inline void setClassOf(id object, Class cls) noexcept {
  if (object != nullptr && cls != nullptr) {
    (void)object_setClass(object, cls);
  }
}

// Runs the implementation of `selector` that instances of `superclass` have, on `receiver`:
// a message to super. The lookup starts at the superclass named by the caller, which is the
// static superclass of the class whose method is running, never the receiver's own class
// (that would find the running method again when the receiver is of a subclass).
template <class R, class... Args>
R callSuperImplementation(Class superclass, id receiver, SEL selector, Args... args) {
  objc_super target{receiver, superclass};
#if VELMUTE_GNU_RUNTIME
  IMP imp = objc_msg_lookup_super(&target, selector);
  return impAs<R (*)(id, SEL, Args...)>(imp)(receiver, selector, args...);
#else
  // On arm64 objc_msgSendSuper serves every return type.
  return impAs<R (*)(objc_super*, SEL, Args...)>(asImp(&objc_msgSendSuper))(&target, selector, args...);
#endif
}

// Call before changing a method of `cls`. GNU libobjc gives a class its own dispatch table
// only on its first message; changing a method before that leaks the new implementation
// to other classes not yet used that have a method of the same name (replacing
// +[MMServiceCenter defaultCenter] early made +[NSNotificationCenter defaultCenter] run
// ours). A first message, which also runs the class's +initialize as its first use would,
// avoids it. Apple's runtime needs nothing.
inline void prepareForMethodChanges(Class cls) {
#if VELMUTE_GNU_RUNTIME
  if (cls != nullptr) {
    SEL first = sel_registerName("class");
    (void)impAs<Class (*)(id, SEL)>(objc_msg_lookup(asId(cls), first))(asId(cls), first);
  }
#else
  (void)cls;
#endif
}

}  // namespace objc
