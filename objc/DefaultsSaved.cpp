// Knowing that a save of the user defaults is stored, as far as each platform lets us.
#include <algorithm>

#include "objc/Foundation.hpp"
#include "objc/Runtime.hpp"

#if VELMUTE_GNU_RUNTIME
// GNUstep Base: the folder of a user's defaults files.
extern "C" id GSDefaultsRootForUser(id userName);
extern "C" id NSUserName();
#endif

namespace objc {
namespace {

#if VELMUTE_GNU_RUNTIME
// The standard defaults' own domain as its file holds it now: GNUstep keeps the domain of
// the process's name in "<defaults folder>/<name>.plist". Nil when it cannot be read.
id storedDomain() {
  id name = send<id>(send<id>(cls<"NSProcessInfo">(), sel<"processInfo">()), sel<"processName">());
  id file = send<id>(GSDefaultsRootForUser(NSUserName()), sel<"stringByAppendingPathComponent:">(),
                     send<id>(name, sel<"stringByAppendingPathExtension:">(), str<"plist">()));
  id data = send<id>(cls<"NSData">(), sel<"dataWithContentsOfFile:">(), file);
  if (data == nullptr) {
    return nullptr;
  }
  // Whichever format the file is in (XML or binary).
  id domain = send<id>(cls<"NSPropertyListSerialization">(), sel<"propertyListWithData:options:format:error:">(), data,
                       NSUInteger{0}, static_cast<void*>(nullptr), static_cast<id*>(nullptr));
  return isKindOf(domain, cls<"NSDictionary">()) ? domain : nullptr;
}

bool holds(id domain, const WrittenValue& value) {
  id stored = send<id>(domain, sel<"objectForKey:">(), value.key);
  if (value.array != nullptr) {
    return isEqual(stored, value.array);
  }
  return isNumber(stored) && toBool(send<BOOL>(stored, sel<"boolValue">())) == value.on;
}
#endif

}  // namespace

bool defaultsSaved(std::span<const WrittenValue> written) {
  if (!defaultsSynchronize()) {
    return false;
  }
#if VELMUTE_GNU_RUNTIME
  id domain = storedDomain();
  if (domain == nullptr) {
    return written.empty();
  }
  // Not std::ranges::all_of: libc++ 14 (the libcxx and device builds') lacks it.
  return std::all_of(written.begin(), written.end(), [&](const WrittenValue& value) { return holds(domain, value); });
#else
  (void)written;
  return true;
#endif
}

}  // namespace objc
