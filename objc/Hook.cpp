#include "objc/Hook.hpp"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__GLIBCXX__)
#include <cxxabi.h>  // abi::__forced_unwind
#endif

#include "objc/MethodLookup.hpp"

namespace objc {
namespace {

// Whether the slot was filled by this very row.
bool sameRow(const char* className, HookSide side, SEL filledFor, const HookRow& row) {
  return side == row.side && std::strcmp(className, row.className) == 0 &&
         std::strcmp(sel_getName(filledFor), row.selector) == 0;
}

// Sends the class the first message a change needs (prepareForMethodChanges), which runs
// the host's +initialize: false when that raises, on either runtime an exception that
// unwinds through C++ and only `catch (...)` sees.
bool firstMessageRan(Class cls) {
  try {
    prepareForMethodChanges(cls);
    return true;
#if defined(__GLIBCXX__)
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread unwinds to its end
#endif
  } catch (...) {
    return false;
  }
}

// Installations change classes and fill slots one at a time.
std::mutex& installing() {
  static auto* mutex = new std::mutex;  // lives until exit: never destroyed under a late install
  return *mutex;
}

}  // namespace

std::string_view describe(InstallResult r) noexcept {
  switch (r) {
    case InstallResult::Installed:
      return "installed";
    case InstallResult::AlreadyInstalled:
      return "already installed";
    case InstallResult::ClassMissing:
      return "class missing";
    case InstallResult::MemberMissing:
      return "method missing";
    case InstallResult::MemberPresent:
      return "method already present";
    case InstallResult::EncodingRefused:
      return "signature does not match";
    case InstallResult::SlotReused:
      return "slot filled by another row";
    case InstallResult::RuntimeRefused:
      return "refused by the runtime";
    case InstallResult::ClassRaised:
      return "the class raised an exception when first messaged";
  }
  return "unknown";
}

IMP HookSlot::previous() const noexcept {
  if (Class super = inheritedFrom_.load(std::memory_order_acquire)) {
    // Found at call time, so whatever the superclass runs by then is what we call; read
    // from its chain's own methods, so no resolver of the host's runs here.
    Method m = findInstanceMethod(super, selector_.load(std::memory_order_relaxed));
    return m == nullptr ? nullptr : method_getImplementation(m);
  }
  return previous_.load(std::memory_order_acquire);
}

InstallResult install(const HookRow& row) {
  const std::lock_guard lock(installing());
  HookSlot& slot = *row.replacement.slot;
  if (slot.filled_.load(std::memory_order_acquire)) {
    // A slot is filled once and never changed afterwards.
    const bool sameRowAgain = sameRow(slot.className_.load(std::memory_order_relaxed),
                                      slot.side_.load(std::memory_order_relaxed), slot.selector(), row);
    assert(sameRowAgain && "two hook rows share one replacement, so the second cannot reach its own previous method");
    return sameRowAgain ? InstallResult::AlreadyInstalled : InstallResult::SlotReused;
  }
  Class hostClass = objc_lookUpClass(row.className);
  if (hostClass == nullptr) {
    return InstallResult::ClassMissing;
  }
  if (!firstMessageRan(hostClass)) {
    return InstallResult::ClassRaised;
  }
  Class target = row.side == HookSide::Class ? object_getClass(asId(hostClass)) : hostClass;
  const SEL selector = sel_registerName(row.selector);
  const std::string ours = row.replacement.encoding();
  IMP imp = row.replacement.imp();
  Method existing = findInstanceMethod(target, selector);

  if (existing == nullptr) {
    if (row.kind == HookKind::Replace) {
      return InstallResult::MemberMissing;
    }
    if (!toBool(class_addMethod(target, selector, imp, ours.c_str()))) {
      return InstallResult::RuntimeRefused;
    }
  } else {
    if (row.kind == HookKind::Add) {
      return InstallResult::MemberPresent;  // never clobber a method the host already has
    }
    const char* theirs = method_getTypeEncoding(existing);
    if (theirs == nullptr || !encodingsCompatible(theirs, ours)) {
      return InstallResult::EncodingRefused;
    }
    // What the replacement forwards to is published (release) before the runtime can run
    // the replacement: a host thread calling in between reaches the host's method.
    slot.selector_.store(selector, std::memory_order_release);
    if (Method own = ownMethod(target, selector)) {
      slot.previous_.store(method_getImplementation(own), std::memory_order_release);
      // The runtime says what it replaced; someone may have changed it since we read it.
      if (IMP replaced = class_replaceMethod(target, selector, imp, theirs)) {
        slot.previous_.store(replaced, std::memory_order_release);
      } else {
        // It added the method instead: the class no longer had its own, so the previous
        // implementation is the superclass's, found at call time.
        slot.inheritedFrom_.store(class_getSuperclass(target), std::memory_order_release);
        slot.previous_.store(nullptr, std::memory_order_release);
      }
    } else {
      slot.inheritedFrom_.store(class_getSuperclass(target), std::memory_order_release);
      if (!toBool(class_addMethod(target, selector, imp, theirs))) {
        slot.inheritedFrom_.store(nullptr, std::memory_order_release);
        return InstallResult::RuntimeRefused;
      }
    }
  }
  slot.className_.store(row.className, std::memory_order_relaxed);
  slot.side_.store(row.side, std::memory_order_relaxed);
  slot.selector_.store(selector, std::memory_order_release);
  slot.filled_.store(true, std::memory_order_release);
  return InstallResult::Installed;
}

}  // namespace objc
