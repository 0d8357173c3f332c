// Method type encodings derived from C++ signatures, and their comparison with the
// encodings the runtime reports for existing methods.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "objc/Runtime.hpp"

namespace objc {

template <class T>
constexpr char encodingOf() {
  if constexpr (std::is_void_v<T>) {
    return 'v';
  } else if constexpr (std::is_same_v<T, id>) {
    return '@';
  } else if constexpr (std::is_same_v<T, Class>) {
    return '#';
  } else if constexpr (std::is_same_v<T, SEL>) {
    return ':';
  } else if constexpr (std::is_same_v<T, bool>) {
    return 'B';
  } else if constexpr (std::is_same_v<T, double>) {
    return 'd';
  } else if constexpr (std::is_same_v<T, float>) {
    return 'f';
  } else if constexpr (std::is_integral_v<T>) {
    constexpr bool isSigned = std::is_signed_v<T> && !std::is_same_v<T, char>;
    if constexpr (sizeof(T) == 1) {
      return isSigned ? 'c' : 'C';
    } else if constexpr (sizeof(T) == 2) {
      return isSigned ? 's' : 'S';
    } else if constexpr (sizeof(T) == 4) {
      return isSigned ? 'i' : 'I';
    } else {
      return isSigned ? 'q' : 'Q';
    }
  } else if constexpr (std::is_pointer_v<T>) {
    return '^';
  } else {
    static_assert(sizeof(T) == 0, "no type encoding for this parameter type");
  }
}

// "v@:CC" for void(id, SEL, unsigned char, unsigned char).
template <class R, class... Args>
std::string encodingFor(R (* /*function*/)(Args...)) {
  return std::string{encodingOf<R>(), encodingOf<Args>()...};
}

// Reduces a runtime encoding to one letter per value: offsets, qualifiers and the details
// of pointers and aggregates dropped, and `long` read by its size, so encodings written by
// different compilers compare equal when the calls are the same.
[[nodiscard]] std::string normalizedEncoding(std::string_view encoding);

// Whether a replacement with encoding `ours` may stand in for a method encoded `theirs`.
// The arguments must match; a replacement returning a scalar may replace a method that
// returns nothing (the caller ignores the value).
[[nodiscard]] bool encodingsCompatible(std::string_view theirs, std::string_view ours);

}  // namespace objc
