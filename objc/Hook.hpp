// Installing our methods into host classes.
//
// Each hook-table row names a host class, a selector, how the method is installed and the
// replacement; the replacement's own slot keeps the host's previous implementation, filled
// once when the row is installed. A method the class only inherits gets an override of its own whose previous
// implementation is the superclass's, looked up at call time, so a later hook on the
// superclass is still honoured. Methods are installed with class_replaceMethod/class_addMethod,
// never by exchanging implementations, and never on a Method taken from a superclass.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "objc/Implementation.hpp"
#include "objc/Names.hpp"
#include "objc/Runtime.hpp"

namespace objc {

struct HookRow;

// What installing a row did. Only the first two leave the replacement in place.
enum class InstallResult {
  Installed,
  AlreadyInstalled,  // the same row again: its slot was filled before
  ClassMissing,      // the process has no class of that name
  MemberMissing,     // a Replace row for a method the class lacks
  MemberPresent,     // an Add row for a method the class already has
  EncodingRefused,   // the replacement's signature does not match the host's method
  SlotReused,        // another row already filled this replacement's slot: a fault of the table
  RuntimeRefused,    // the runtime would not add the method
  ClassRaised,       // the class raised an exception when first messaged (its +initialize)
};

[[nodiscard]] constexpr bool isInstalled(InstallResult r) noexcept {
  return r == InstallResult::Installed || r == InstallResult::AlreadyInstalled;
}

// A short lower-case phrase for logs and reports ("class missing").
[[nodiscard]] std::string_view describe(InstallResult r) noexcept;

enum class HookKind {
  Replace,       // the class defines or inherits the method; ours runs instead and calls it
  Add,           // the class neither defines nor inherits it
  AddOrReplace,  // replaced where the class has it, otherwise added
};

enum class HookSide { Instance, Class };

// Where a row keeps the implementation it replaced. The host may call a hooked method on
// any of its threads, also while the library is still installing: every field is read and
// written atomically, and the previous implementation is published before the replacement
// can first run, so a call in between reaches the host's method, never nothing.
class HookSlot {
 public:
  constexpr HookSlot() noexcept = default;

  // The host's previous implementation, or null when the row added the method.
  [[nodiscard]] IMP previous() const noexcept;
  // The selector of the row that filled the slot.
  [[nodiscard]] SEL selector() const noexcept { return selector_.load(std::memory_order_acquire); }

 private:
  friend InstallResult install(const HookRow& row);

  std::atomic<const char*> className_{nullptr};  // the row that filled the slot
  std::atomic<HookSide> side_{HookSide::Instance};
  std::atomic<SEL> selector_{nullptr};
  std::atomic<IMP> previous_{nullptr};
  std::atomic<Class> inheritedFrom_{nullptr};  // superclass (or its metaclass) to look up at call time
  std::atomic<bool> filled_{false};
};

// The slot of the replacement function `Fn`: one per function, ready before any code runs.
// The replacement reaches the host's previous implementation through it.
template <auto Fn>
inline constinit HookSlot slotOf{};

// A replacement function, the encoding derived from its C++ signature, and its slot.
struct Replacement {
  IMP (*imp)();
  std::string (*encoding)();
  HookSlot* slot;
};

template <auto Fn>
[[nodiscard]] constexpr Replacement replacement() noexcept {
  constexpr MethodImplementation implementation = implementationOf<Fn>();
  return {implementation.imp, implementation.encoding, &slotOf<Fn>};
}

namespace detail {
template <auto Fn>
struct PreviousCall;
template <class R, class... Args, R (*Fn)(id, SEL, Args...)>
struct PreviousCall<Fn> {
  static R call(id self, Args... args) {
    const HookSlot& slot = slotOf<Fn>;
    IMP imp = slot.previous();
    if (imp == nullptr) {
      return zeroResult<R>();
    }
    return impAs<R (*)(id, SEL, Args...)>(imp)(self, slot.selector(), args...);
  }
};
}  // namespace detail

// Calls, from the replacement `Fn`, the host's previous implementation of the method `Fn`
// replaced, with the row's own selector and `Fn`'s own result and argument types; a zero
// value when the row added the method and there is nothing to call.
template <auto Fn, class... Args>
decltype(auto) callPrevious(id self, Args&&... args) {
  return detail::PreviousCall<Fn>::call(self, std::forward<Args>(args)...);
}

struct HookRow {
  const char* className;
  const char* selector;
  HookSide side;
  HookKind kind;
  Replacement replacement;
};

// Installs one row and says what became of it; only an installed row changes the class.
// Installing a row into a slot another row filled (two rows sharing one replacement) stops
// debug builds and is never reported as installed. Installations run one at a time. What
// the class raises when first messaged is caught and reported; only running out of memory
// throws.
[[nodiscard]] InstallResult install(const HookRow& row);

}  // namespace objc
