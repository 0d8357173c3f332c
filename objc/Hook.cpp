#include "objc/Hook.hpp"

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

}  // namespace

IMP HookSlot::previous() const noexcept {
  if (inheritedFrom_ != nullptr) {
    // Found at call time, so whatever the superclass runs by then is what we call.
    return class_getMethodImplementation(inheritedFrom_, selector_);
  }
  return previous_;
}

bool install(const HookRow& row) noexcept {
  HookSlot& slot = *row.slot;
  if (slot.installed_) {
    return true;  // a slot is filled once and never changed afterwards
  }
  Class hostClass = objc_lookUpClass(row.className);
  if (hostClass == nullptr) {
    return false;
  }
  prepareForMethodChanges(hostClass);
  Class target = row.side == HookSide::Class ? object_getClass(asId(hostClass)) : hostClass;
  const SEL selector = sel_registerName(row.selector);
  const std::string ours = row.replacement.encoding();
  IMP imp = row.replacement.imp();
  Method existing = class_getInstanceMethod(target, selector);

  if (existing == nullptr) {
    if (row.kind == HookKind::Replace) {
      return false;
    }
    if (!toBool(class_addMethod(target, selector, imp, ours.c_str()))) {
      return false;
    }
    slot.selector_ = selector;
    slot.installed_ = true;
    return true;
  }

  if (row.kind == HookKind::Add) {
    return false;  // never clobber a method the host already has
  }
  const char* theirs = method_getTypeEncoding(existing);
  if (theirs == nullptr || !encodingsCompatible(theirs, ours)) {
    return false;
  }
  slot.selector_ = selector;
  if (definesOwnMethod(target, selector)) {
    slot.previous_ = class_replaceMethod(target, selector, imp, theirs);
  } else {
    slot.inheritedFrom_ = class_getSuperclass(target);
    if (!toBool(class_addMethod(target, selector, imp, theirs))) {
      slot.inheritedFrom_ = nullptr;
      return false;
    }
  }
  slot.installed_ = true;
  return true;
}

}  // namespace objc
