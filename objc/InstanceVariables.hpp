// Typed reads and writes of the instance variables of the classes we define
// (ClassDefinition.hpp), from C++ method bodies.
//
// A variable is found in the first class of ours, from the object's class upwards, that
// declares it: a subclass someone else makes of ours (a host's, or one made at run time to
// observe it) may declare a variable of the same name, and it does not hide ours. Each
// name and type resolves its place once for each class of object it meets, not on every
// access.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "objc/TypeEncoding.hpp"

namespace objc {
namespace detail {

// Where a variable lives in objects of one class; for a class without it, nowhere.
struct IvarPlace {
  Class cls;
  std::ptrdiff_t offset;  // -1: objects of `cls` have no such variable of that type
};

// The place of the variable `name` of type `encoding` in objects of `cls`, resolved through
// the classes we defined (see above). The result lives as long as the process; `name`
// and `encoding` must too.
[[nodiscard]] const IvarPlace* resolveIvar(Class cls, const char* name, std::string_view encoding);

// Records that `cls` is a class of ours, whose variables ivarGet and ivarSet may reach.
void registerDefinedClass(Class cls);

// Where the variable `N` of type T lives in `object`, or null: nil, or no such variable.
template <Name N, class T>
[[nodiscard]] void* ivarStorage(id object) {
  if (object == nullptr) {
    return nullptr;
  }
  // The last class met: objects of one call site are nearly always of one class.
  static std::atomic<const IvarPlace*> last{nullptr};
  Class cls = object_getClass(object);
  const IvarPlace* place = last.load(std::memory_order_acquire);
  if (place == nullptr || place->cls != cls) {
    place = resolveIvar(cls, N.text, encodingOf<T>());
    last.store(place, std::memory_order_release);
  }
  return place->offset < 0 ? nullptr : reinterpret_cast<char*>(object) + place->offset;
}

}  // namespace detail

// The value of the variable `N`, or a zero value when the object has no variable of that
// name and type. An object read this way is borrowed, not retained.
template <Name N, class T>
[[nodiscard]] T ivarGet(id object) {
  static_assert(std::is_trivially_copyable_v<T>);
  const void* storage = detail::ivarStorage<N, T>(object);
  if (storage == nullptr) {
    return T{};
  }
  T value{};
  // T may be id, copied as the pointer it is.
  std::memcpy(&value, storage, sizeof(T));  // NOLINT(bugprone-sizeof-expression)
  return value;
}

// Stores `value`; does nothing when the object has no variable of that name and type. Object
// variables are strong: the new object is retained before the old one is released, so
// storing the object already held is safe.
template <Name N, class T>
void ivarSet(id object, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  void* storage = detail::ivarStorage<N, T>(object);
  if (storage == nullptr) {
    return;
  }
  if constexpr (std::is_same_v<T, id>) {
    (void)send<id>(value, sel<"retain">());
    id old = nullptr;
    std::memcpy(&old, storage, sizeof(id));
    std::memcpy(storage, &value, sizeof(id));
    send(old, sel<"release">());
  } else {
    std::memcpy(storage, &value, sizeof(T));
  }
}

}  // namespace objc
