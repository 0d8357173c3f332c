// A C++ function that implements an Objective-C method, and the method's type encoding
// derived from the function's signature, so no encoding is ever typed by hand.
#pragma once

#include <string>

#include "objc/Runtime.hpp"
#include "objc/TypeEncoding.hpp"

namespace objc {

// Both members are plain functions, so tables of implementations are built at compile time.
struct MethodImplementation {
  IMP (*imp)();
  std::string (*encoding)();
};

template <auto Fn>
[[nodiscard]] constexpr MethodImplementation implementationOf() noexcept {
  return {[] { return asImp(Fn); }, [] { return encodingFor(Fn); }};
}

}  // namespace objc
