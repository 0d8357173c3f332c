// Method type encodings derived from C++ signatures, and their comparison with the
// encodings the runtime reports for existing methods.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "objc/Runtime.hpp"

namespace objc {

// The runtime's encoding of one C++ type, as the Objective-C compiler writes it.
template <class T>
constexpr std::string_view encodingOf() {
  if constexpr (std::is_void_v<T>) {
    return "v";
  } else if constexpr (std::is_same_v<T, id>) {
    return "@";
  } else if constexpr (std::is_same_v<T, Class>) {
    return "#";
  } else if constexpr (std::is_same_v<T, SEL>) {
    return ":";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "B";
  } else if constexpr (std::is_same_v<T, double>) {
    return "d";
  } else if constexpr (std::is_same_v<T, float>) {
    return "f";
  } else if constexpr (std::is_same_v<T, CGPoint>) {
    return "{CGPoint=dd}";
  } else if constexpr (std::is_same_v<T, CGSize>) {
    return "{CGSize=dd}";
  } else if constexpr (std::is_same_v<T, CGRect>) {
    return "{CGRect={CGPoint=dd}{CGSize=dd}}";
  } else if constexpr (std::is_integral_v<T>) {
    constexpr bool isSigned = std::is_signed_v<T> && !std::is_same_v<T, char>;
    if constexpr (sizeof(T) == 1) {
      return isSigned ? "c" : "C";
    } else if constexpr (sizeof(T) == 2) {
      return isSigned ? "s" : "S";
    } else if constexpr (sizeof(T) == 4) {
      return isSigned ? "i" : "I";
    } else {
      return isSigned ? "q" : "Q";
    }
  } else if constexpr (std::is_pointer_v<T>) {
    return "^";
  } else {
    static_assert(sizeof(T) == 0, "no type encoding for this parameter type");
  }
}

// "v@:CC" for void(id, SEL, unsigned char, unsigned char).
template <class R, class... Args>
std::string encodingFor(R (* /*function*/)(Args...)) {
  std::string out;
  for (std::string_view part : {encodingOf<R>(), encodingOf<Args>()...}) {
    out += part;
  }
  return out;
}

// Reduces a runtime encoding to the types of its values: offsets, qualifiers, class names
// of objects, what pointers point to and the field names of structs dropped, and `long`
// read by its size, so encodings written by different compilers compare equal when the
// calls are the same. Structs keep their name and fields: "{CGRect={CGPoint=dd}{CGSize=dd}}".
[[nodiscard]] std::string normalizedEncoding(std::string_view encoding);

// Whether two encodings of one value's type describe the same type. Structs compare by
// name and fields; a struct written by name only ("{CGRect}", as compilers write it behind
// pointers) matches a struct of that name.
[[nodiscard]] bool sameType(std::string_view a, std::string_view b);

// Whether a replacement with encoding `ours` may stand in for a method encoded `theirs`.
// The arguments must match; a replacement returning a scalar may replace a method that
// returns nothing (the caller ignores the value). A struct result never stands in for
// nothing: it may be returned through a hidden first argument the caller does not pass.
[[nodiscard]] bool encodingsCompatible(std::string_view theirs, std::string_view ours);

}  // namespace objc
