// clang's own @encode beside the binding's derived encoding, for every type the binding
// passes to the host and the runtime, and clang's own global block beside ours. Compiled for
// the phone (arm64 iOS) and never linked: check-encodings.sh reads both from the object file
// and stops the build where they differ. clang cannot read @encode in a constant expression,
// so the comparison is made in the object file rather than by static_assert.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "objc/Block.hpp"
#include "objc/Foundation.hpp"
#include "objc/TypeEncoding.hpp"

namespace {

// NSRange as Foundation's public header spells it (the device build reads no framework
// header): the tag clang writes comes from this declaration.
typedef struct _NSRange {  // NOLINT(modernize-use-using): the C spelling is the point
  objc::NSUInteger location;
  objc::NSUInteger length;
} PlatformNSRange;

using Function = void (*)();

constexpr std::size_t kRoom = 128;

// A NUL-padded field of the object file's table.
struct Text {
  char text[kRoom];
};

template <class T>
constexpr Text oursOf() {
  Text out{};
  const std::string_view ours = objc::encodingOf<T>();
  static_assert(objc::encodingOf<T>().size() < kRoom, "room for the encoding");
  for (std::size_t i = 0; i < ours.size(); ++i) {
    out.text[i] = ours[i];
  }
  return out;
}

// One row: the type as written here, clang's @encode of the platform's type, ours of the
// binding's.
struct Row {
  char type[64];
  char clang[kRoom];
  Text ours;
};

}  // namespace

// clang-format off
// The same type on both sides, or the platform's type for clang and the binding's for ours.
#define SAME(T) {#T, @encode(T), oursOf<T>()}
#define PAIR(Platform, Ours) {#Ours " for " #Platform, @encode(Platform), oursOf<Ours>()}

extern "C" __attribute__((used, section("__TEXT,__velmute_enc"))) const Row velmute_encodings[] = {
    // Every type the compiler's own table is asked about in the simulated build.
    SAME(void), SAME(char), SAME(signed char), SAME(unsigned char), SAME(short), SAME(unsigned short), SAME(int),
    SAME(unsigned int), SAME(long), SAME(unsigned long), SAME(long long), SAME(unsigned long long), SAME(float),
    SAME(double), SAME(bool), SAME(BOOL), SAME(objc::NSInteger), SAME(objc::NSUInteger), SAME(objc::NSStringEncoding),
    SAME(id), SAME(Class), SAME(SEL), SAME(void*), SAME(const void*), SAME(id*), SAME(const id*), SAME(char*),
    SAME(const char*), SAME(unsigned char*), SAME(int*), SAME(const int*), SAME(objc::unichar*), SAME(Function),
    PAIR(PlatformNSRange, objc::NSRange), PAIR(PlatformNSRange*, objc::NSRange*), SAME(objc::CGPoint),
    SAME(objc::CGSize), SAME(objc::CGRect), SAME(objc::CGRect*), SAME(objc::CGRect**), SAME(const objc::CGRect*),
    // What host/ passes to and takes from the host's methods besides.
    SAME(std::uint32_t), SAME(std::int64_t), SAME(objc::CGFloat), PAIR(const PlatformNSRange*, const objc::NSRange*),
#if defined(VELMUTE_PROBE_FIXTURE)
    // A fixture only: a row that disagrees, as a 32-bit send to a 64-bit method would.
    PAIR(long, int),
#endif
};
// clang-format on

// clang's block of the type our blocks have, void (^)(id), capturing nothing: a global
// block, whose literal and descriptor clang emits beside ours.
extern "C" __attribute__((used)) id velmute_clang_block() {
  static void (^const block)(id) = ^(id argument) {
    (void)argument;
  };
  return block;
}

#if defined(VELMUTE_PROBE_FIXTURE)
// A fixture only: the descriptor one word short, and the literal's flags without the
// signature's.
struct ShortDescriptor {
  unsigned long reserved;  // NOLINT(google-runtime-int): the ABI's field types
  unsigned long size;      // NOLINT(google-runtime-int)
  const char* signature;
};
using Descriptor = ShortDescriptor;
extern "C" __attribute__((used, section("__DATA,__velmute_blk"))) constinit const Descriptor velmute_block_descriptor{
    0, sizeof(objc::detail::BlockLiteral), "v16@?0@8"};
constexpr int kFlags = objc::detail::kBlockIsGlobal;
#else
using Descriptor = objc::detail::BlockDescriptor;
extern "C" __attribute__((used, section("__DATA,__velmute_blk"))) constinit const Descriptor velmute_block_descriptor =
    objc::detail::kObjectBlockDescriptor;
constexpr int kFlags = objc::detail::kBlockIsGlobal | objc::detail::kBlockHasSignature;
#endif
extern "C" __attribute__((used, section("__DATA,__velmute_blk"))) constinit const int velmute_block_flags = kFlags;
extern "C" __attribute__((used, section("__DATA,__velmute_blk"))) constinit const unsigned long velmute_block_size =
    sizeof(objc::detail::BlockLiteral);
extern "C"
    __attribute__((used, section("__DATA,__velmute_blk"))) constinit const unsigned long velmute_block_descriptor_size =
        sizeof(Descriptor);
