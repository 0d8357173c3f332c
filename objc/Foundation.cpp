#include "objc/Foundation.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "objc/StrictJson.hpp"

// Foundation's logging function, a C function taking a format string and its arguments.
extern "C" void NSLog(id format, ...);

namespace objc {
namespace {

// Writes `c` as UTF-8 at `out`, returning the end.
char* putUtf8(char* out, std::uint32_t c) {
  if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
  } else {
    if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  *out++ = static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// Eight UTF-16 units, and eight bytes: vectors GCC and clang both build, and lower to the
// target's own instructions (SSE2 here, NEON on the phone).
using EightUnits = unichar __attribute__((vector_size(16)));
using EightBytes = std::uint8_t __attribute__((vector_size(8)));
static_assert(std::endian::native == std::endian::little, "a vector's first unit is its lowest bits");

// The length of the run of ASCII units short of `stop` that begins the n units, read eight
// at a time while eight are left: its exact length where it ends within them, or else the
// units read (n rounded down to eight), after which the caller reads on. The run is written
// at `out`, a byte a unit; writes reach no further than the units read, and the bytes past
// the run are not part of it.
std::size_t asciiRunShortOf(const unichar* units, std::size_t n, unsigned char stop, char* out) noexcept {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    EightUnits v;
    std::memcpy(&v, units + i, sizeof v);
    const EightBytes bytes = __builtin_convertvector(v, EightBytes);  // each unit's low byte
    std::memcpy(out + i, &bytes, sizeof bytes);
    const auto ends = (v > 0x7F) | (v == stop);  // all ones in each unit that ends the run
    std::array<std::uint64_t, 2> words{};
    std::memcpy(words.data(), &ends, sizeof words);
    if ((words[0] | words[1]) != 0) {
      const int bit = words[0] != 0 ? std::countr_zero(words[0]) : 64 + std::countr_zero(words[1]);
      return i + (static_cast<std::size_t>(bit) / 16);
    }
  }
  return i;
}
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

bool isKindOf(id object, Class cls) noexcept {
  if (object == nullptr || cls == nullptr) {
    return false;
  }
  // Walk the class chain ourselves: it needs no NSObject method, so it is safe on any object.
  for (Class c = object_getClass(object); c != nullptr; c = class_getSuperclass(c)) {
    if (c == cls) {
      return true;
    }
  }
  return false;
}

id makeString(std::string_view utf8) {
  id allocated = send<id>(cls<"NSString">(), sel<"alloc">());
  id string = send<id>(allocated, sel<"initWithBytes:length:encoding:">(), static_cast<const void*>(utf8.data()),
                       static_cast<NSUInteger>(utf8.size()), kUTF8StringEncoding);
  return send<id>(string, sel<"autorelease">());
}

std::optional<std::string_view> utf8Text(id string) {
  if (!isString(string)) {
    return std::string_view{};
  }
  const char* text = nullptr;
  try {
    text = send<const char*>(string, sel<"UTF8String">());
  } catch (...) {  // GNUstep's NSCharacterConversionException; Apple's Foundation gives nil
    return std::nullopt;
  }
  if (text == nullptr) {
    return std::nullopt;
  }
  return std::string_view(text, std::strlen(text));
}

namespace {

using GetCString = BOOL (*)(id, SEL, char*, NSUInteger, NSStringEncoding);

// maxLength is meant to count the NUL, but GNUstep may write one byte past it for text that
// is not stored as bytes: the room's extra byte is for that.
bool convert(GetCString conversion, id string, char* out, std::size_t capacity, NSStringEncoding encoding) {
  return toBool(
      conversion(string, sel<"getCString:maxLength:encoding:">(), out, static_cast<NSUInteger>(capacity), encoding));
}

// Whether the n bytes at p are all ASCII, read in words that overlap at the end rather than
// run past it (the bytes after a name are the last longer name's).
bool isAscii(const char* p, std::size_t n) noexcept {
  const auto load = [p](std::size_t at, auto word) {
    std::memcpy(&word, p + at, sizeof word);
    return static_cast<std::uint64_t>(word);
  };
  std::uint64_t seen = 0;  // the bytes or-ed together, each at least once
  if (n >= 8) {
    seen = load(0, std::uint64_t{}) | load(n - 8, std::uint64_t{});
    for (std::size_t at = 8; at + 8 < n; at += 8) {
      seen |= load(at, std::uint64_t{});
    }
  } else if (n >= 4) {
    seen = load(0, std::uint32_t{}) | load(n - 4, std::uint32_t{});
  } else {
    for (std::size_t at = 0; at < n; ++at) {
      seen |= load(at, std::uint8_t{});
    }
  }
  return (seen & 0x8080808080808080ULL) == 0;
}

// Whether the text at `out` (room for `capacity` bytes and a NUL) of a string of `units`
// UTF-16 units is `units` ASCII bytes, as nearly every user name is: then it is those bytes
// (one a unit, a NUL among them too), and the NUL that ends it follows them.
bool isAsciiText(const char* out, std::size_t capacity, NSUInteger units) noexcept {
  return units < capacity && out[units] == '\0' && isAscii(out, units);
}

// The length of the text getCString:maxLength:encoding: wrote at `out` for a string of
// `units` UTF-16 units. A NUL ends the text, but the text may hold NULs of its own: the one
// that ends it comes after bytes that make up all `units` (UTF-8 writes one leading byte for
// each unit, and four bytes for two). kNotMeasured when no NUL in the room does.
std::size_t lengthWritten(const char* out, std::size_t capacity, NSUInteger units) noexcept {
  if (isAsciiText(out, capacity, units)) {
    return units;
  }
  std::size_t end = 0;
  for (NSUInteger counted = 0; counted < units; ++end) {
    if (end >= capacity) {
      return Utf8Reader::kNotMeasured;
    }
    const auto byte = static_cast<unsigned char>(out[end]);
    if ((byte & 0xC0U) != 0x80U) {
      counted += byte >= 0xF0U ? 2 : 1;
    }
  }
  // The last unit's trailing bytes.
  while (end < capacity && (static_cast<unsigned char>(out[end]) & 0xC0U) == 0x80U) {
    ++end;
  }
  if (out[end] != '\0') {
    return Utf8Reader::kNotMeasured;
  }
  return end;
}

}  // namespace

std::size_t Utf8Reader::lengthIntoRoom(id string, char* out, std::size_t capacity) {
  if (!isString(string) || capacity == 0) {
    return kNotMeasured;
  }
  Class c = object_getClass(string);
  if (c != class_) {
    class_ = c;
    conversion_ = implementationFor(string, sel<"getCString:maxLength:encoding:">());
    units_ = implementationFor(string, sel<"length">());
    own_ = implementationFor(string, sel<"fastestEncoding">());
  }
  const auto conversion = impAs<GetCString>(conversion_);
  const NSUInteger units = impAs<NSUInteger (*)(id, SEL)>(units_)(string, sel<"length">());
  if (units >= capacity) {
    return kNotMeasured;  // at least a byte a unit, and the NUL: neither copy would fit
  }
  // A string kept as bytes is copied out in its own encoding, which GNUstep does as a plain
  // copy where its UTF-8 conversion goes a character at a time. The copy is the UTF-8 text
  // when it is all ASCII, as user names are; any other is converted again. The encoding
  // asked for is one the string says it holds without loss, so the copy is never refused
  // for its characters.
  const NSStringEncoding own = impAs<NSStringEncoding (*)(id, SEL)>(own_)(string, sel<"fastestEncoding">());
  if ((own == kASCIIStringEncoding || own == kISOLatin1StringEncoding || own == kUTF8StringEncoding) &&
      convert(conversion, string, out, capacity, own) && isAsciiText(out, capacity, units)) {
    return units;
  }
  // A string kept as UTF-8 (GCC's constant strings) is copied wrongly by GNUstep when its
  // text ends in characters beyond ASCII: the NUL goes over the first byte of that last run
  // and none follows it ("代购" comes out as 00 bb a3 e8 b4 ad). Only its ASCII copy, which
  // is right, is taken; any other is read the other way.
  if (own == kUTF8StringEncoding) {
    return kNotMeasured;
  }
  if (!convert(conversion, string, out, capacity, kUTF8StringEncoding)) {
    return kNotMeasured;
  }
  return lengthWritten(out, capacity, units);
}

std::optional<std::size_t> utf8IntoRoom(id string, char* out, std::size_t capacity) {
  const std::size_t length = Utf8Reader{}.lengthIntoRoom(string, out, capacity);
  return length == Utf8Reader::kNotMeasured ? std::nullopt : std::optional<std::size_t>(length);
}

std::optional<std::string_view> utf8Into(id string, std::string& buffer) {
  if (!isString(string)) {
    return std::string_view{};
  }
  // Short texts (user names) in one call; anything longer, or that does not convert, the
  // chunked way.
  constexpr std::size_t kShort = 128;
  if (buffer.size() < kShort) {
    buffer.resize(kShort);
  }
  if (const auto length = utf8IntoRoom(string, buffer.data(), buffer.size() - 1)) {
    return std::string_view(buffer.data(), *length);
  }
  return utf8Through(string, '\0', buffer);
}

std::optional<std::string_view> utf8Through(id string, char stop, std::string& buffer) {
  return Utf8Reader{}.through(string, stop, buffer);
}

void Utf8Reader::lookUpTextMethods(id string) {
  Class c = object_getClass(string);
  if (c != textClass_) {
    textClass_ = c;
    length_ = implementationFor(string, sel<"length">());
    characters_ = implementationFor(string, sel<"getCharacters:range:">());
  }
}

std::size_t Utf8Reader::lengthBefore(id string, char stop, char* out, std::size_t capacity) {
  if (!isString(string)) {
    return kNotMeasured;
  }
  lookUpTextMethods(string);
  const auto length = impAs<NSUInteger (*)(id, SEL)>(length_)(string, sel<"length">());
  // One small chunk, with no buffer to grow and nothing past the stop converted: a
  // member's name is short.
  std::array<unichar, kBeforeUnits> chunk;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled by the call
  const auto n = std::min<NSUInteger>({chunk.size(), length, static_cast<NSUInteger>(capacity)});
  impAs<void (*)(id, SEL, unichar*, NSRange)>(characters_)(string, sel<"getCharacters:range:">(), chunk.data(),
                                                           NSRange{0, n});
  const auto stopUnit = static_cast<unsigned char>(stop);
  NSUInteger i = asciiRunShortOf(chunk.data(), n, stopUnit, out);  // n <= capacity: its bytes fit
  for (; i < n; ++i) {
    const unichar u = chunk[i];  // NOLINT(*-constant-array-index): i < n <= kBeforeUnits
    if (u == stopUnit) {
      return i;
    }
    if (u >= 0x80) {
      return kNotMeasured;
    }
    out[i] = static_cast<char>(u);
  }
  return kNotMeasured;
}

std::optional<std::string_view> Utf8Reader::through(id string, char stop, std::string& buffer) {
  if (!isString(string)) {
    return std::string_view{};
  }
  lookUpTextMethods(string);
  const auto length = impAs<NSUInteger (*)(id, SEL)>(length_)(string, sel<"length">());
  const auto stopUnit = static_cast<unsigned char>(stop);
  // Small chunks: user names are short, and only the part before `stop` is wanted.
  // Filled by getCharacters:range: before each read; clearing it per text would cost more
  // than the read.
  std::array<unichar, 64> chunk;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::uint32_t high = 0;         // a high surrogate waiting for its pair, maybe in the next chunk
  std::size_t used = 0;
  for (NSUInteger at = 0; at < length;) {
    const NSUInteger n = std::min<NSUInteger>(chunk.size(), length - at);
    impAs<void (*)(id, SEL, unichar*, NSRange)>(characters_)(string, sel<"getCharacters:range:">(), chunk.data(),
                                                             NSRange{at, n});
    at += n;
    // At most three bytes a unit, and one more for a pair split across chunks. The
    // buffer only grows, so a reused one is not cleared again for every text.
    if (buffer.size() < used + 3 * n + 1) {
      buffer.resize(used + 3 * n + 1);
    }
    char* const begin = buffer.data();
    char* out = begin + used;
    for (NSUInteger i = 0; i < n; ++i) {
      // A run of ASCII units short of `stop`, as nearly every user name is, copied eight
      // units a step while eight are left; the loop below takes whatever ends it.
      if (high == 0) {
        // NOLINTNEXTLINE(*-constant-array-index): i < n
        const std::size_t run = asciiRunShortOf(&chunk[i], n - i, stopUnit, out);
        i += run;
        out += run;
        while (i < n && chunk[i] < 0x80 && chunk[i] != stopUnit) {  // NOLINT(*-constant-array-index): i < n <= 64
          *out++ = static_cast<char>(chunk[i++]);                   // NOLINT(*-constant-array-index): i < n <= 64
        }
        if (i == n) {
          break;
        }
      }
      const std::uint32_t u = chunk[i];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): i < n <= 64
      if (u < 0x80 && high == 0) {
        // A NUL is part of the text (a name is compared whole); `stop` ends it just after.
        *out++ = static_cast<char>(u);
        if (u == stopUnit && stop != '\0') {
          return std::string_view(begin, static_cast<std::size_t>(out - begin));
        }
      } else if (high != 0) {
        if (!isLowSurrogate(u)) {
          return std::nullopt;  // half a pair: no UTF-8 form
        }
        out = putUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
        high = 0;
      } else if (isHighSurrogate(u)) {
        high = u;
      } else if (isLowSurrogate(u)) {
        return std::nullopt;
      } else {
        out = putUtf8(out, u);
      }
    }
    used = static_cast<std::size_t>(out - begin);
  }
  if (high != 0) {
    return std::nullopt;
  }
  return std::string_view(buffer.data(), used);
}

void copyElements(id array, std::vector<id>& out) {
  out.resize(count(array));
  if (!out.empty()) {
    send(array, sel<"getObjects:range:">(), out.data(), NSRange{0, out.size()});
  }
}

StrongRef makeMutableArray(const std::vector<id>& objects) {
  return StrongRef::adopt(send<id>(send<id>(cls<"NSMutableArray">(), sel<"alloc">()), sel<"initWithObjects:count:">(),
                                   objects.data(), static_cast<NSUInteger>(objects.size())));
}

StrongRef makeMutableArray(NSUInteger capacity) {
  return StrongRef::adopt(
      send<id>(send<id>(cls<"NSMutableArray">(), sel<"alloc">()), sel<"initWithCapacity:">(), capacity));
}

StrongRef makeMutableSet(NSUInteger capacity) {
  return StrongRef::adopt(
      send<id>(send<id>(cls<"NSMutableSet">(), sel<"alloc">()), sel<"initWithCapacity:">(), capacity));
}

id standardUserDefaults() { return send<id>(cls<"NSUserDefaults">(), sel<"standardUserDefaults">()); }

id defaultsObject(id key) { return send<id>(standardUserDefaults(), sel<"objectForKey:">(), key); }

bool defaultsBool(id key) {
  // boolForKey: reads numbers and strings; anything else another party stored reads as off.
  id value = defaultsObject(key);
  if (!isNumber(value) && !isString(value)) {
    return false;
  }
  return toBool(send<BOOL>(standardUserDefaults(), sel<"boolForKey:">(), key));
}

void defaultsSetBool(id key, bool value) {
  send(standardUserDefaults(), sel<"setBool:forKey:">(), fromBool(value), key);
}

void defaultsSetObject(id key, id value) { send(standardUserDefaults(), sel<"setObject:forKey:">(), value, key); }

void defaultsRemove(id key) { send(standardUserDefaults(), sel<"removeObjectForKey:">(), key); }

bool defaultsSynchronize() { return toBool(send<BOOL>(standardUserDefaults(), sel<"synchronize">())); }

bool isBoolNumber(id object) {
  if (!isNumber(object)) {
    return false;
  }
  // JSON's true and false are numbers of a char-sized type (Apple's and GNUstep's boolean
  // numbers, "c" and "C"); the parsers give every JSON number a wider one.
  const char* type = send<const char*>(object, sel<"objCType">());
  return type != nullptr && (type[0] == 'c' || type[0] == 'C' || type[0] == 'B') && type[1] == '\0';
}

bool isWholeNumber(id object) {
  if (!isNumber(object) || isBoolNumber(object)) {
    return false;
  }
  const double value = doubleValue(object);
  // Within +-2^63, where a double that is whole is exactly a long long.
  return std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.2233720368547758e18;
}

namespace {
constexpr NSUInteger kJSONWritingPrettyPrinted = 1;
}  // namespace

StrongRef jsonText(id object) {
  try {
    id error = nullptr;
    id data = send<id>(cls<"NSJSONSerialization">(), sel<"dataWithJSONObject:options:error:">(), object,
                       kJSONWritingPrettyPrinted, &error);
    if (data == nullptr) {
      return {};
    }
    return StrongRef::adopt(send<id>(send<id>(cls<"NSString">(), sel<"alloc">()), sel<"initWithData:encoding:">(), data,
                                     kUTF8StringEncoding));
  } catch (...) {
    return {};
  }
}

StrongRef jsonValue(id text) {
  if (!isString(text)) {
    return {};
  }
  try {
    // nil for a string with no UTF-8 form: nothing is replaced.
    id data = send<id>(text, sel<"dataUsingEncoding:allowLossyConversion:">(), kUTF8StringEncoding, fromBool(false));
    if (data == nullptr) {
      return {};
    }
    id error = nullptr;
    StrongRef value = StrongRef::retain(send<id>(
        cls<"NSJSONSerialization">(), sel<"JSONObjectWithData:options:error:">(), data, NSUInteger{0}, &error));
#if VELMUTE_GNU_RUNTIME
    // GNUstep's parser takes more than JSON ([1,], text after the document); Apple's does not.
    if (value && !isStrictJson(send<const char*>(data, sel<"bytes">()), send<NSUInteger>(data, sel<"length">()))) {
      return {};
    }
#endif
    return value;
  } catch (...) {
    return {};
  }
}

void logLine(std::string_view utf8) { NSLog(str<"%@">(), makeString(utf8)); }

bool hasKey(id object, const char* key) noexcept {
  if (object == nullptr) {
    return false;
  }
  Class c = object_getClass(object);
  return class_getInstanceVariable(c, key) != nullptr || classHasInstanceMethod(c, sel_registerName(key));
}

}  // namespace objc
