// Blocks the platform calls, made from C++ by the Block ABI as clang documents it: the
// library is C++, and GCC's Objective-C has no blocks, so a handler that UIKit takes as a
// block (an alert action's, for one) is built here by hand.
//
// Each block is a global-style literal: static storage, no captured variables, flagged
// global, so copying it gives the same block and releasing it does nothing, on Apple's
// runtime and wherever a caller follows the ABI. Its invoke calls one C++ function, which
// finds what it works on by itself.
#pragma once

#include "objc/Runtime.hpp"

namespace objc {
namespace detail {

// With kBlockHasSignature the descriptor carries the signature and then the layout of what
// the block captures (null: nothing), as clang emits it; the blocks runtime reads both.
struct BlockDescriptor {
  unsigned long reserved;  // NOLINT(google-runtime-int): the ABI's field types
  unsigned long size;      // NOLINT(google-runtime-int)
  const char* signature;
  const char* layout;
};

struct BlockLiteral {
  void* isa;
  int flags;
  int reserved;
  void (*invoke)(void*, id);  // the block itself, as callers declare it, then the argument
  const BlockDescriptor* descriptor;
};

inline constexpr int kBlockIsGlobal = 1 << 28;
inline constexpr int kBlockHasSignature = 1 << 30;

// void (^)(id), as the ABI types it for a 64-bit target: the block, then the object.
inline constexpr BlockDescriptor kObjectBlockDescriptor{0, sizeof(BlockLiteral), "v16@?0@8", nullptr};

template <void (*Fn)(id)>
void invokeBlock(void* /*block*/, id argument) {
  Fn(argument);
}

}  // namespace detail

// A block of type void (^)(id) that calls Fn with its argument, made once and never freed.
// Fn is called from the platform's code: it must not throw (a handler fails open itself).
template <void (*Fn)(id)>
[[nodiscard]] id blockCalling() noexcept {
  static detail::BlockLiteral literal{globalBlockClass(), detail::kBlockIsGlobal | detail::kBlockHasSignature, 0,
                                      &detail::invokeBlock<Fn>, &detail::kObjectBlockDescriptor};
  return reinterpret_cast<id>(&literal);
}

}  // namespace objc
