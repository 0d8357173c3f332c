#include "objc/Hook.hpp"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace objc {
namespace {

// Whether `cls` itself, not a superclass, defines `selector`.
bool definesOwnMethod(Class cls, SEL selector) {
  unsigned int n = 0;
  Method* methods = class_copyMethodList(cls, &n);
  bool found = false;
  const char* wanted = sel_getName(selector);
  for (unsigned int i = 0; i < n && !found; ++i) {
    found = std::strcmp(sel_getName(method_getName(methods[i])), wanted) == 0;
  }
  std::free(methods);
  return found;
}

// Whether the slot was filled by this very row.
bool sameRow(const char* className, HookSide side, SEL filledFor, const HookRow& row) {
  return side == row.side && std::strcmp(className, row.className) == 0 &&
         std::strcmp(sel_getName(filledFor), row.selector) == 0;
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
  }
  return "unknown";
}

IMP HookSlot::previous() const noexcept {
  if (inheritedFrom_ != nullptr) {
    // Found at call time, so whatever the superclass runs by then is what we call.
    return class_getMethodImplementation(inheritedFrom_, selector_);
  }
  return previous_;
}

InstallResult install(const HookRow& row) noexcept {
  HookSlot& slot = *row.replacement.slot;
  if (slot.installed_) {
    // A slot is filled once and never changed afterwards.
    const bool sameRowAgain = sameRow(slot.className_, slot.side_, slot.selector_, row);
    assert(sameRowAgain && "two hook rows share one replacement, so the second cannot reach its own previous method");
    return sameRowAgain ? InstallResult::AlreadyInstalled : InstallResult::SlotReused;
  }
  Class hostClass = objc_lookUpClass(row.className);
  if (hostClass == nullptr) {
    return InstallResult::ClassMissing;
  }
  prepareForMethodChanges(hostClass);
  Class target = row.side == HookSide::Class ? object_getClass(asId(hostClass)) : hostClass;
  const SEL selector = sel_registerName(row.selector);
  const std::string ours = row.replacement.encoding();
  IMP imp = row.replacement.imp();
  Method existing = class_getInstanceMethod(target, selector);

  if (existing == nullptr) {
    if (row.kind == HookKind::Replace) {
      return InstallResult::MemberMissing;
    }
    if (!toBool(class_addMethod(target, selector, imp, ours.c_str()))) {
      return InstallResult::RuntimeRefused;
    }
    slot.fill(row.className, row.side, selector);
    return InstallResult::Installed;
  }

  if (row.kind == HookKind::Add) {
    return InstallResult::MemberPresent;  // never clobber a method the host already has
  }
  const char* theirs = method_getTypeEncoding(existing);
  if (theirs == nullptr || !encodingsCompatible(theirs, ours)) {
    return InstallResult::EncodingRefused;
  }
  slot.selector_ = selector;  // before the replacement can first run
  if (definesOwnMethod(target, selector)) {
    slot.previous_ = class_replaceMethod(target, selector, imp, theirs);
  } else {
    slot.inheritedFrom_ = class_getSuperclass(target);
    if (!toBool(class_addMethod(target, selector, imp, theirs))) {
      slot.inheritedFrom_ = nullptr;
      return InstallResult::RuntimeRefused;
    }
  }
  slot.fill(row.className, row.side, selector);
  return InstallResult::Installed;
}

}  // namespace objc
