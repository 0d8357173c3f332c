#include "objc/Foundation.hpp"

#include <cstring>

namespace objc {
namespace {
constexpr NSUInteger kUTF8StringEncoding = 4;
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

std::string_view utf8View(id string) noexcept {
  if (!isString(string)) {
    return {};
  }
  const char* text = send<const char*>(string, sel<"UTF8String">());
  return text == nullptr ? std::string_view{} : std::string_view(text, std::strlen(text));
}

StrongRef makeMutableArray(NSUInteger capacity) {
  return StrongRef::adopt(
      send<id>(send<id>(cls<"NSMutableArray">(), sel<"alloc">()), sel<"initWithCapacity:">(), capacity));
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

void defaultsSynchronize() { (void)send<BOOL>(standardUserDefaults(), sel<"synchronize">()); }

bool hasKey(id object, const char* key) noexcept {
  if (object == nullptr) {
    return false;
  }
  Class c = object_getClass(object);
  return class_getInstanceVariable(c, key) != nullptr || classHasInstanceMethod(c, sel_registerName(key));
}

}  // namespace objc
