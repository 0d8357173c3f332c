// Installing our methods into host classes.
//
// Each hook-table row names a host class, a selector, how the method is installed and the
// replacement; its slot keeps the host's previous implementation, filled once when the row
// is installed. A method the class only inherits gets an override of its own whose previous
// implementation is the superclass's, looked up at call time, so a later hook on the
// superclass is still honoured. Methods are installed with class_replaceMethod/class_addMethod,
// never by exchanging implementations, and never on a Method taken from a superclass.
#pragma once

#include <string>
#include <type_traits>

#include "objc/Implementation.hpp"
#include "objc/Names.hpp"
#include "objc/Runtime.hpp"

namespace objc {

struct HookRow;

enum class HookKind {
  Replace,       // the class defines or inherits the method; ours runs instead and calls it
  Add,           // the class neither defines nor inherits it
  AddOrReplace,  // replaced where the class has it, otherwise added
};

enum class HookSide { Instance, Class };

// Where a row keeps the implementation it replaced.
class HookSlot {
 public:
  // The host's previous implementation, or null when the row added the method.
  [[nodiscard]] IMP previous() const noexcept;
  [[nodiscard]] bool installed() const noexcept { return installed_; }

  // Calls the previous implementation with the row's own selector; a zero value when the
  // row added the method and there is nothing to call.
  template <class R, class... Args>
  R callPrevious(id self, Args... args) const {
    IMP imp = previous();
    if (imp == nullptr) {
      return zeroResult<R>();
    }
    using Fn = R (*)(id, SEL, Args...);
    return impAs<Fn>(imp)(self, selector_, args...);
  }

 private:
  friend bool install(const HookRow& row) noexcept;
  SEL selector_ = nullptr;
  IMP previous_ = nullptr;
  Class inheritedFrom_ = nullptr;  // superclass (or its metaclass) to look up at call time
  bool installed_ = false;
};

// A replacement function and the encoding derived from its C++ signature.
using Replacement = MethodImplementation;

template <auto Fn>
[[nodiscard]] constexpr Replacement replacement() noexcept {
  return implementationOf<Fn>();
}

struct HookRow {
  const char* className;
  const char* selector;
  HookSide side;
  HookKind kind;
  Replacement replacement;
  HookSlot* slot;
};

// Installs one row; returns whether it was installed. A missing class, a Replace row for a
// method the class lacks, an Add row for a method the class already has, and a replacement
// whose signature does not match the host's method all leave the row uninstalled.
bool install(const HookRow& row) noexcept;

}  // namespace objc
