// Blocks made from C++ by the Block ABI, read back as a caller that follows the ABI reads
// them (Apple's UIKit, the simulated one): flagged global with a signature, their invoke
// calling the one C++ function with the argument, the same block every time.
#include <gtest/gtest.h>

#include <cstring>

#include "objc/Block.hpp"

namespace {

id lastArgument = nullptr;
int calls = 0;

void remember(id argument) {
  lastArgument = argument;
  ++calls;
}

void other(id /*argument*/) {}

// The ABI's own view of a block, written out as a caller declares it.
struct CallerView {
  void* isa;
  int flags;
  int reserved;
  void (*invoke)(void*, id);
  struct Descriptor {
    unsigned long reserved;  // NOLINT(google-runtime-int)
    unsigned long size;      // NOLINT(google-runtime-int)
    const char* signature;
    const char* layout;  // follows the signature: the blocks runtime reads it
  } * descriptor;
};

TEST(Block, IsAGlobalBlockWithASignatureThatCallsItsFunction) {
  id block = objc::blockCalling<&remember>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(objc::blockCalling<&remember>(), block) << "one block per function, made once";
  EXPECT_NE(objc::blockCalling<&other>(), block);

  const auto* view = reinterpret_cast<const CallerView*>(block);
  EXPECT_NE(view->flags & (1 << 28), 0) << "BLOCK_IS_GLOBAL: a copy is the block itself";
  EXPECT_NE(view->flags & (1 << 30), 0) << "BLOCK_HAS_SIGNATURE";
  EXPECT_EQ(view->flags & (1 << 25), 0) << "no copy or dispose helpers: nothing captured";
  EXPECT_EQ(view->isa, objc::globalBlockClass());
  ASSERT_NE(view->descriptor, nullptr);
  EXPECT_EQ(view->descriptor->size, sizeof(CallerView));
  EXPECT_STREQ(view->descriptor->signature, "v16@?0@8");
  EXPECT_EQ(view->descriptor->layout, nullptr) << "nothing captured";

  int object = 0;
  id argument = reinterpret_cast<id>(&object);
  view->invoke(block, argument);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lastArgument, argument);
}

}  // namespace
