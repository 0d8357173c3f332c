// The encodings the binding derives from C++ types, against what the platform's Objective-C
// compiler writes for the same types (GCC here; the table is the same for clang on the
// phone but for the placement of "r" behind pointers and structs behind two pointers).
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "objc/Foundation.hpp"
#include "objc/TypeEncoding.hpp"
#include "tests/sim/CompilerEncodings.h"

namespace {

using objc::CGPoint;
using objc::CGRect;
using objc::CGSize;
using objc::NSInteger;
using objc::NSRange;
using objc::NSStringEncoding;
using objc::NSUInteger;
using objc::unichar;
using SimFunction = void (*)();

TEST(CompilerEncoding, EveryTypeTheBindingPassesEncodesAsTheCompilerWritesIt) {
  struct Row {
    const char* type;  // as the Objective-C table spells it
    std::string_view ours;
  };
  // BOOL* is left out: on the GNU runtime BOOL is unsigned char to C++, and the compiler
  // tells the two apart only by the typedef's name ("^C" against "*").
  const std::vector<Row> rows{
      {"void", objc::encodingOf<void>()},
      {"char", objc::encodingOf<char>()},
      {"signed char", objc::encodingOf<signed char>()},
      {"unsigned char", objc::encodingOf<unsigned char>()},
      {"short", objc::encodingOf<short>()},                    // NOLINT(google-runtime-int)
      {"unsigned short", objc::encodingOf<unsigned short>()},  // NOLINT(google-runtime-int)
      {"int", objc::encodingOf<int>()},
      {"unsigned int", objc::encodingOf<unsigned int>()},
      {"long", objc::encodingOf<long>()},                              // NOLINT(google-runtime-int)
      {"unsigned long", objc::encodingOf<unsigned long>()},            // NOLINT(google-runtime-int)
      {"long long", objc::encodingOf<long long>()},                    // NOLINT(google-runtime-int)
      {"unsigned long long", objc::encodingOf<unsigned long long>()},  // NOLINT(google-runtime-int)
      {"float", objc::encodingOf<float>()},
      {"double", objc::encodingOf<double>()},
      {"bool", objc::encodingOf<bool>()},
      {"BOOL", objc::encodingOf<BOOL>()},
      {"NSInteger", objc::encodingOf<NSInteger>()},
      {"NSUInteger", objc::encodingOf<NSUInteger>()},
      {"NSStringEncoding", objc::encodingOf<NSStringEncoding>()},
      {"id", objc::encodingOf<id>()},
      {"Class", objc::encodingOf<Class>()},
      {"SEL", objc::encodingOf<SEL>()},
      {"void *", objc::encodingOf<void*>()},
      {"const void *", objc::encodingOf<const void*>()},
      {"id *", objc::encodingOf<id*>()},
      {"const id *", objc::encodingOf<const id*>()},
      {"char *", objc::encodingOf<char*>()},
      {"const char *", objc::encodingOf<const char*>()},
      {"unsigned char *", objc::encodingOf<unsigned char*>()},
      {"int *", objc::encodingOf<int*>()},
      {"const int *", objc::encodingOf<const int*>()},
      {"unichar *", objc::encodingOf<unichar*>()},
      {"SimFunction", objc::encodingOf<SimFunction>()},
      {"NSRange", objc::encodingOf<NSRange>()},
      {"NSRange *", objc::encodingOf<NSRange*>()},
      {"CGPoint", objc::encodingOf<CGPoint>()},
      {"CGSize", objc::encodingOf<CGSize>()},
      {"CGRect", objc::encodingOf<CGRect>()},
      {"CGRect *", objc::encodingOf<CGRect*>()},
      {"CGRect **", objc::encodingOf<CGRect**>()},
      {"const CGRect *", objc::encodingOf<const CGRect*>()},
  };
  for (const Row& row : rows) {
    const char* compilers = compiler_encoding(row.type);
    ASSERT_NE(compilers, nullptr) << row.type << " is missing from the compiler's table";
    EXPECT_EQ(row.ours, compilers) << row.type;
  }
}

}  // namespace
