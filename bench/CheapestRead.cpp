#include "CheapestRead.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "objc/Foundation.hpp"

namespace bench {
namespace {

// The n bytes at p or-ed together a word at a time, the last word overlapping the one before
// rather than reading past the text.
bool allAscii(const char* p, std::size_t n) {
  std::uint64_t seen = 0;
  if (n >= 8) {
    std::uint64_t w = 0;
    for (std::size_t at = 0; at + 8 <= n; at += 8) {
      std::memcpy(&w, p + at, 8);
      seen |= w;
    }
    std::memcpy(&w, p + n - 8, 8);
    seen |= w;
  } else {
    for (std::size_t at = 0; at < n; ++at) {
      seen |= static_cast<unsigned char>(p[at]);
    }
  }
  return (seen & 0x8080808080808080ULL) == 0;
}

}  // namespace

std::string_view CheapestNameReader::read(id name) {
  Class c = objc::classOf(name);
  if (c != class_) {
    class_ = c;
    length_ = objc::implementationFor(name, objc::sel<"length">());
    encoding_ = objc::implementationFor(name, objc::sel<"fastestEncoding">());
    conversion_ = objc::implementationFor(name, objc::sel<"getCString:maxLength:encoding:">());
  }
  const auto units = objc::impAs<objc::NSUInteger (*)(id, SEL)>(length_)(name, objc::sel<"length">());
  if (units < room_.size() - 1) {
    const auto encoding =
        objc::impAs<objc::NSStringEncoding (*)(id, SEL)>(encoding_)(name, objc::sel<"fastestEncoding">());
    if (encoding == objc::kASCIIStringEncoding || encoding == objc::kISOLatin1StringEncoding) {
      const bool copied = objc::toBool(objc::impAs<BOOL (*)(id, SEL, char*, objc::NSUInteger, objc::NSStringEncoding)>(
          conversion_)(name, objc::sel<"getCString:maxLength:encoding:">(), room_.data(), room_.size() - 1, encoding));
      if (copied && allAscii(room_.data(), units)) {
        return {room_.data(), units};
      }
    }
  }
  return objc::utf8Into(name, longer_).value_or(std::string_view{});
}

std::size_t MemberUnitsReader::unitsBeforeColon(id text) {
  Class c = objc::classOf(text);
  if (c != class_) {
    class_ = c;
    length_ = objc::implementationFor(text, objc::sel<"length">());
    characters_ = objc::implementationFor(text, objc::sel<"getCharacters:range:">());
  }
  const auto length = objc::impAs<objc::NSUInteger (*)(id, SEL)>(length_)(text, objc::sel<"length">());
  std::array<objc::unichar, 64> chunk;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled before it is read
  for (objc::NSUInteger at = 0; at < length;) {
    const objc::NSUInteger n = std::min<objc::NSUInteger>(chunk.size(), length - at);
    objc::impAs<void (*)(id, SEL, objc::unichar*, objc::NSRange)>(characters_)(
        text, objc::sel<"getCharacters:range:">(), chunk.data(), objc::NSRange{at, n});
    for (objc::NSUInteger i = 0; i < n; ++i) {
      if (chunk[i] == ':') {  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): i < n <= 64
        return at + i;
      }
    }
    at += n;
  }
  return length;
}

}  // namespace bench
