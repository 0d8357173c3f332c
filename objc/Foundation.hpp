// Foundation, as the rest of the library needs it: strings, arrays, user defaults,
// key-value access and kind-of tests. Each conversion lives here and nowhere else.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "objc/StrongRef.hpp"

namespace objc {

// ---- kind-of tests: for data we do not control (user defaults, host arrays and fields)
[[nodiscard]] bool isKindOf(id object, Class cls) noexcept;
// isKindOf(object, cls<C>()) that remembers the last two classes that passed: a batch's
// strings share a class or two (one for ASCII text, one for the rest), and classes live as
// long as the process. Made as a constant, so a function-local one costs no guard.
template <Name C>
class KindTest {
 public:
  // Inline: the hot paths ask this for every field of every message.
  [[nodiscard]] bool test(id object) noexcept {
    if (object == nullptr) {
      return false;
    }
    Class c = object_getClass(object);
    return c == matches_[0].load(std::memory_order_relaxed) || c == matches_[1].load(std::memory_order_relaxed) ||
           testAndRemember(object, c);
  }

 private:
  bool testAndRemember(id object, Class c) noexcept {
    const bool kind = isKindOf(object, cls<C>());
    if (kind) {
      // The newest match replaces the older one.
      matches_[1].store(matches_[0].load(std::memory_order_relaxed), std::memory_order_relaxed);
      matches_[0].store(c, std::memory_order_relaxed);
    }
    return kind;
  }

  std::array<std::atomic<Class>, 2> matches_{};
};
[[nodiscard]] inline bool isString(id object) noexcept {
  static KindTest<"NSString"> kind;
  return kind.test(object);
}
[[nodiscard]] inline bool isArray(id object) noexcept { return isKindOf(object, cls<"NSArray">()); }
[[nodiscard]] inline bool isNumber(id object) noexcept { return isKindOf(object, cls<"NSNumber">()); }

// -isEqual: that never hands nil to the receiver (GNUstep's NSCalendar crashes comparing
// itself with nil): the same object is equal, nil equals only nil.
[[nodiscard]] inline bool isEqual(id a, id b) {
  if (a == b) {
    return true;
  }
  if (a == nullptr || b == nullptr) {
    return false;
  }
  return toBool(send<BOOL>(a, sel<"isEqual:">(), b));
}

// ---- strings
inline constexpr NSStringEncoding kASCIIStringEncoding = 1;
inline constexpr NSStringEncoding kUTF8StringEncoding = 4;
inline constexpr NSStringEncoding kISOLatin1StringEncoding = 5;
struct NSRange {
  NSUInteger location;
  NSUInteger length;
};
template <>
struct StructEncoding<NSRange> {
  static constexpr std::string_view name = "_NSRange";
  using Fields = FieldTypes<NSUInteger, NSUInteger>;
};
using unichar = std::uint16_t;

// A new autoreleased NSString holding a copy of the UTF-8 text.
[[nodiscard]] id makeString(std::string_view utf8);

// Reading a foreign string. A string may have no UTF-8 form: half a surrogate pair, as
// cutting a text through an emoji leaves, for which GNUstep's UTF8String raises and Apple's
// answers nil. A reader gives nullopt (kNotMeasured in place) where the part it reads holds
// such a half: the whole text for utf8Into, utf8IntoRoom and lengthIntoRoom, the text
// through `stop` for utf8Through, which reads nothing after it. The half is never replaced
// (two names cut differently would read alike) and never raises, on both runtimes; anything
// that is not a string reads as empty.

// The UTF-8 text of an NSString, valid until the innermost autorelease pool drains.
[[nodiscard]] std::optional<std::string_view> utf8Text(id string);
// utf8Text with a string that has no UTF-8 form read as empty, as a missing one is.
[[nodiscard]] inline std::string_view utf8View(id string) { return utf8Text(string).value_or(std::string_view{}); }
[[nodiscard]] inline std::string utf8Copy(id string) { return std::string(utf8View(string)); }
// The same text as utf8Text, converted into `buffer` without the autoreleased copy
// UTF8String makes: for hot paths. Valid while `buffer` is unchanged.
[[nodiscard]] std::optional<std::string_view> utf8Into(id string, std::string& buffer);
// The same text, written at `out` (room for `capacity` bytes and a NUL) by one call for
// strings that convert the cheap way; nullopt for a string that needs more room or another
// way, which utf8Into reads. For readers that keep the text where it is written.
[[nodiscard]] std::optional<std::size_t> utf8IntoRoom(id string, char* out, std::size_t capacity);
// Reads for many strings in a row. On the GNU runtime the methods they send are looked up
// once for each class of string met in a row, not for each string; on Apple's the messenger
// itself is kept, and its own cache finds the method on every call.
class Utf8Reader {
 public:
  // The hot reader gives a plain value with a mark for "none", not an optional: GCC builds
  // an optional result in memory a byte at a time and reads it back whole, which stalls
  // every read on the store.
  static constexpr std::size_t kNotMeasured = ~std::size_t{0};

  // As utf8IntoRoom: the length of the text written at `out`, or kNotMeasured where it did
  // not go there whole the cheap way.
  [[nodiscard]] std::size_t lengthIntoRoom(id string, char* out, std::size_t capacity);
  // As utf8Through.
  [[nodiscard]] std::optional<std::string_view> through(id string, char stop, std::string& buffer);
  // The length of the text before the string's first `stop` (an ASCII character), written
  // at `out` (room for `capacity` bytes, no NUL is added), for a string whose first `stop` (not a NUL) comes
  // within its first kBeforeUnits units and within the room, after ASCII alone: as a group
  // message's member, before its ':'. kNotMeasured for any other, which through() reads.
  static constexpr std::size_t kBeforeUnits = 32;
  [[nodiscard]] std::size_t lengthBefore(id string, char stop, char* out, std::size_t capacity);

 private:
  Class class_ = nullptr;  // the one the three below are for
  IMP conversion_ = nullptr;
  IMP units_ = nullptr;
  IMP own_ = nullptr;  // fastestEncoding
  void lookUpTextMethods(id string);

  Class textClass_ = nullptr;  // the one the two below are for
  IMP length_ = nullptr;
  IMP characters_ = nullptr;
};
// As utf8Into, but only up to and including the first `stop` (an ASCII character); the
// rest is never read, so a string whose UTF-8 form breaks only after `stop` reads.
[[nodiscard]] std::optional<std::string_view> utf8Through(id string, char stop, std::string& buffer);

// An immortal NSString for a literal, made once: for keys and fixed texts.
template <Name S>
[[nodiscard]] id str() {
  static const id cached =
      StrongRef::adopt(send<id>(send<id>(cls<"NSString">(), sel<"alloc">()), sel<"initWithUTF8String:">(), S.text))
          .leak();
  return cached;
}

// ---- arrays
[[nodiscard]] inline NSUInteger count(id array) { return send<NSUInteger>(array, sel<"count">()); }
[[nodiscard]] inline id objectAt(id array, NSUInteger index) { return send<id>(array, sel<"objectAtIndex:">(), index); }
// Calls fn(element) for each element of an NSArray, in order. Elements are fetched a chunk
// at a time: one message per chunk instead of one per element, and no allocation.
template <class Fn>
void forEach(id array, Fn&& fn) {
  const NSUInteger n = count(array);
  std::array<id, 64> chunk;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled before each use
  for (NSUInteger at = 0; at < n; at += chunk.size()) {
    const NSUInteger taken = std::min<NSUInteger>(chunk.size(), n - at);
    send(array, sel<"getObjects:range:">(), chunk.data(), NSRange{at, taken});
    for (NSUInteger i = 0; i < taken; ++i) {
      fn(chunk[i]);  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): i < taken <= 64
    }
  }
}
// Borrowed pointers to all elements, in order, in one call.
void copyElements(id array, std::vector<id>& out);
// A new, empty, owned mutable array.
[[nodiscard]] StrongRef makeMutableArray(NSUInteger capacity);
// A new, owned mutable array holding `objects`, in order.
[[nodiscard]] StrongRef makeMutableArray(const std::vector<id>& objects);
inline void append(id mutableArray, id object) { send(mutableArray, sel<"addObject:">(), object); }
// An owned immutable copy of an array: the array itself, retained, when it is immutable already.
[[nodiscard]] inline StrongRef copyOf(id array) { return StrongRef::adopt(send<id>(array, sel<"copy">())); }
// An owned mutable copy of an array.
[[nodiscard]] inline StrongRef mutableCopyOf(id array) {
  return StrongRef::adopt(send<id>(array, sel<"mutableCopy">()));
}

// ---- sets
// A new, empty, owned mutable set.
[[nodiscard]] StrongRef makeMutableSet(NSUInteger capacity);
inline void insert(id mutableSet, id object) { send(mutableSet, sel<"addObject:">(), object); }
// Whether a set (or an array) holds an object equal to `object`.
[[nodiscard]] inline bool contains(id collection, id object) {
  return toBool(send<BOOL>(collection, sel<"containsObject:">(), object));
}

// ---- dictionaries and numbers
[[nodiscard]] inline bool isDictionary(id object) noexcept { return isKindOf(object, cls<"NSDictionary">()); }
[[nodiscard]] inline StrongRef makeMutableDictionary() {
  return StrongRef::adopt(send<id>(send<id>(cls<"NSMutableDictionary">(), sel<"alloc">()), sel<"init">()));
}
[[nodiscard]] inline id objectForKey(id dictionary, id key) {
  return send<id>(dictionary, sel<"objectForKey:">(), key);
}
inline void setObjectForKey(id mutableDictionary, id object, id key) {
  send(mutableDictionary, sel<"setObject:forKey:">(), object, key);
}
// Calls fn(key, value) for each entry, in the order of the dictionary's keys.
template <class Fn>
void forEachEntry(id dictionary, Fn&& fn) {
  const StrongRef keys = StrongRef::retain(send<id>(dictionary, sel<"allKeys">()));
  forEach(keys.get(), [&](id key) { fn(key, objectForKey(dictionary, key)); });
}
// A new autoreleased NSNumber holding a whole number.
[[nodiscard]] inline id makeNumber(long long value) {
  return send<id>(cls<"NSNumber">(), sel<"numberWithLongLong:">(), value);
}
[[nodiscard]] inline double doubleValue(id number) { return send<double>(number, sel<"doubleValue">()); }

// ---- user defaults (the host's standard domain)
[[nodiscard]] id standardUserDefaults();
[[nodiscard]] id defaultsObject(id key);
[[nodiscard]] bool defaultsBool(id key);
void defaultsSetBool(id key, bool value);
void defaultsSetObject(id key, id value);
void defaultsRemove(id key);
// Writes the defaults out; false when they could not be (a full disk, an unwritable folder),
// in which case Foundation keeps the values for this process. A true answer does not mean
// the values are stored (see defaultsSaved).
bool defaultsSynchronize();
// A value written to the defaults: a list's array, or, where `array` is nil, a switch.
struct WrittenValue {
  id key = nullptr;
  id array = nullptr;
  bool on = false;
};
// Writes the defaults out and tells whether each written value is known to be stored.
// GNUstep's synchronize answers YES even when its file could not be written (on a full
// disk it logs and goes on), so there the domain's file is read back and every value
// looked for in it (the file compared with the domain as held, or else read whole); on
// Apple's platform synchronize's own answer is all it offers, since the preferences daemon
// writes the file.
[[nodiscard]] bool defaultsSaved(std::span<const WrittenValue> written);

// ---- JSON (NSJSONSerialization), for text another party may have written
// A new autoreleased NSNumber holding a truth value, written to JSON as true or false.
[[nodiscard]] inline id makeBoolNumber(bool value) {
  return send<id>(cls<"NSNumber">(), sel<"numberWithBool:">(), fromBool(value));
}
// Whether `object` is a number read from JSON's true or false, not from a number.
[[nodiscard]] bool isBoolNumber(id object);
// Whether `object` is a number read from a whole number of JSON that fits a long long.
[[nodiscard]] bool isWholeNumber(id object);
[[nodiscard]] inline long long longLongValue(id number) { return send<long long>(number, sel<"longLongValue">()); }
// `object` (dictionaries, arrays, strings, numbers) as JSON text, indented; nil where
// Foundation cannot write it (or raises).
[[nodiscard]] StrongRef jsonText(id object);
// The value JSON text stands for; nil for text that is not JSON or has no UTF-8 form (the
// parser's raising included).
[[nodiscard]] StrongRef jsonValue(id text);

// ---- logging
// Writes one line to the platform's log through NSLog (on the device, the system log). The
// text is passed as the argument of a fixed "%@" format, never as the format itself.
void logLine(std::string_view utf8);

// ---- key-value access on host objects
// Whether `key` names an instance variable or a getter of the object's class. Reading a
// key that does neither raises an exception in Foundation, so callers check first.
[[nodiscard]] bool hasKey(id object, const char* key) noexcept;
[[nodiscard]] inline id valueForKey(id object, id key) { return send<id>(object, sel<"valueForKey:">(), key); }
inline void setValueForKeyPath(id object, id value, id keyPath) {
  send(object, sel<"setValue:forKeyPath:">(), value, keyPath);
}

}  // namespace objc
