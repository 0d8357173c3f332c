// Method type encodings derived from C++ signatures, and their comparison with the
// encodings the runtime reports for existing methods.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "objc/Runtime.hpp"

namespace objc {

// The field types of a struct passed by value, in order.
template <class... Fields>
struct FieldTypes {};

// A struct the binding passes by value or behind a pointer, spelled as the platform's headers
// declare it: specialise with the struct's tag as the compilers write it and its fields.
//
//   template <> struct StructEncoding<NSRange> {
//     static constexpr std::string_view name = "_NSRange";
//     using Fields = FieldTypes<NSUInteger, NSUInteger>;
//   };
template <class T>
struct StructEncoding {};

template <>
struct StructEncoding<CGPoint> {
  static constexpr std::string_view name = "CGPoint";
  using Fields = FieldTypes<CGFloat, CGFloat>;
};
template <>
struct StructEncoding<CGSize> {
  static constexpr std::string_view name = "CGSize";
  using Fields = FieldTypes<CGFloat, CGFloat>;
};
template <>
struct StructEncoding<CGRect> {
  static constexpr std::string_view name = "CGRect";
  using Fields = FieldTypes<CGPoint, CGSize>;
};

namespace detail {

// Encoding text built at compile time, with room for any signature the binding uses.
struct EncodingText {
  std::array<char, 512> text{};
  std::size_t size = 0;

  constexpr void append(std::string_view part) {
    for (const char c : part) {
      // Past the room the index is out of range, which stops the constant evaluation.
      text.at(size++) = c;
    }
  }
};

template <class T>
constexpr bool kIsStruct = requires {
  StructEncoding<T>::name;
};

template <class T>
constexpr bool kIsByte = std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>;

// Where a type stands: how many pointers lead to it, and whether the last one is to const.
struct Place {
  int pointers = 0;
  bool constant = false;
};

template <class T>
constexpr void appendType(EncodingText& out, Place place);

template <class... Fields>
constexpr void appendFields(EncodingText& out, FieldTypes<Fields...> /*fields*/, Place place) {
  (appendType<Fields>(out, Place{place.pointers, false}), ...);
}

// A pointer, as the platform's compiler writes it: "*" for bytes, "^?" for functions, else
// "^" and what it points to, a pointer to const marked "r" (kCompilerEncoding says where).
template <class P>
constexpr void appendPointer(EncodingText& out, Place place) {
  using Pointee = std::remove_cv_t<P>;
  if constexpr (std::is_function_v<Pointee>) {
    out.append("^?");
  } else if constexpr (kIsByte<Pointee>) {
    out.append(std::is_const_v<P> ? "r*" : "*");
  } else {
    if constexpr (!std::is_const_v<P>) {
      out.append("^");
    } else {
      out.append(kCompilerEncoding.constBeforePointer ? "r^" : "^r");
    }
    appendType<Pointee>(out, Place{place.pointers + 1, std::is_const_v<P>});
  }
}

// A struct: its tag and fields, or its tag alone where the platform's compiler writes that.
template <class S>
constexpr void appendStruct(EncodingText& out, Place place) {
  out.append("{");
  out.append(StructEncoding<S>::name);
  const bool tagOnly = (kCompilerEncoding.tagOnlyBehindTwoPointers && place.pointers >= 2) ||
                       (kCompilerEncoding.tagOnlyBehindConst && place.constant);
  const bool fields = !tagOnly;
  if (fields) {
    out.append("=");
    appendFields(out, typename StructEncoding<S>::Fields{}, place);
  }
  out.append("}");
}

template <class I>
constexpr std::string_view integerEncoding() {
  constexpr bool isSigned = std::is_signed_v<I>;  // plain char as the platform has it
  if constexpr (sizeof(I) == 1) {
    return isSigned ? "c" : "C";
  } else if constexpr (sizeof(I) == 2) {
    return isSigned ? "s" : "S";
  } else if constexpr (sizeof(I) == 4) {
    return isSigned ? "i" : "I";
  } else {
    static_assert(sizeof(I) == 8, "no type encoding for this integer");
    return isSigned ? "q" : "Q";  // long and long long alike, as both compilers write them on 64-bit targets
  }
}

template <class T>
constexpr void appendType(EncodingText& out, Place place) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_void_v<U>) {
    out.append("v");
  } else if constexpr (std::is_same_v<U, id>) {  // id, Class and SEL are pointers too: named first
    out.append("@");
  } else if constexpr (std::is_same_v<U, Class>) {
    out.append("#");
  } else if constexpr (std::is_same_v<U, SEL>) {
    out.append(":");
  } else if constexpr (std::is_same_v<U, bool>) {
    out.append("B");
  } else if constexpr (std::is_same_v<U, double>) {
    out.append("d");
  } else if constexpr (std::is_same_v<U, float>) {
    out.append("f");
  } else if constexpr (std::is_enum_v<U>) {
    out.append(integerEncoding<std::underlying_type_t<U>>());
  } else if constexpr (std::is_integral_v<U>) {
    out.append(integerEncoding<U>());
  } else if constexpr (std::is_pointer_v<U>) {
    appendPointer<std::remove_pointer_t<U>>(out, place);
  } else if constexpr (kIsStruct<U>) {
    appendStruct<U>(out, place);
  } else {
    static_assert(std::is_null_pointer_v<U>, "no type encoding for this type: give its struct a StructEncoding");
    static_assert(!std::is_null_pointer_v<U>, "a bare nullptr has no type: pass id{nullptr} or a typed null");
  }
}

template <class... T>
constexpr EncodingText encodingText() {
  EncodingText out;
  (appendType<T>(out, Place{}), ...);
  return out;
}

// The encoding of the types T..., one after another, NUL-terminated, in storage of its own
// exact size (the wide text is used only while compiling).
template <class... T>
struct Encoded {
  static constexpr EncodingText wide = encodingText<T...>();
  static constexpr std::array<char, wide.size + 1> text = [] {
    std::array<char, wide.size + 1> exact{};
    for (std::size_t i = 0; i < wide.size; ++i) {
      exact.at(i) = wide.text.at(i);
    }
    return exact;
  }();
};

}  // namespace detail

// The runtime's encoding of one C++ type, as the platform's Objective-C compiler writes it.
template <class T>
[[nodiscard]] constexpr std::string_view encodingOf() {
  return {detail::Encoded<T>::text.data(), detail::Encoded<T>::text.size() - 1};
}

// The encoding of a method taking Args... and giving R: "v@:CC" for a send of two BOOLs
// that expects nothing back. NUL-terminated.
template <class R, class... Args>
[[nodiscard]] constexpr const char* callEncoding() {
  return detail::Encoded<R, id, SEL, Args...>::text.data();
}

// The encoding of a method implemented by `function`, which takes (id self, SEL cmd, ...).
template <class R, class... Args>
[[nodiscard]] std::string encodingFor(R (* /*function*/)(Args...)) {
  return detail::Encoded<R, Args...>::text.data();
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

// Whether a call made with the types of `call` may run a method encoded `method`: the
// result and every argument the same type (a class is not taken for an object). A call
// that ignores a result still names its type, so the function is called through its own.
// Text that names fewer than a result, a receiver and a selector fits nothing.
[[nodiscard]] bool callFitsMethod(std::string_view method, std::string_view call);

// Whether such a call runs the method correctly on the platform, for methods of a host whose
// declarations we only assume: as callFitsMethod, except that a call expecting nothing may
// run a method that returns an object or a scalar (the value is left in its register).
[[nodiscard]] bool callIsSafeFor(std::string_view method, std::string_view call);

}  // namespace objc
