// Typed reads and writes of an object's instance variables, by name, from C++ method bodies.
#pragma once

#include <cstring>
#include <string_view>
#include <type_traits>

#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "objc/TypeEncoding.hpp"

namespace objc {
namespace detail {
// Where the instance variable `name` of the object's class (or a superclass) lives, or null
// when the object is nil, has no such variable, or the variable is not of type `encoding`.
[[nodiscard]] void* ivarStorage(id object, const char* name, std::string_view encoding) noexcept;
}  // namespace detail

// The value of the variable, or a zero value when the object has no variable of that name
// and type. An object read this way is borrowed, not retained.
template <class T>
[[nodiscard]] T ivarGet(id object, const char* name) noexcept {
  static_assert(std::is_trivially_copyable_v<T>);
  const void* storage = detail::ivarStorage(object, name, encodingOf<T>());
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
template <class T>
void ivarSet(id object, const char* name, T value) noexcept {
  static_assert(std::is_trivially_copyable_v<T>);
  void* storage = detail::ivarStorage(object, name, encodingOf<T>());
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
