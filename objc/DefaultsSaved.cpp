// Knowing that a save of the user defaults is stored, as far as each platform lets us.
#include <algorithm>
#include <cstring>
#include <string_view>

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
id processName() { return send<id>(send<id>(cls<"NSProcessInfo">(), sel<"processInfo">()), sel<"processName">()); }

// The bytes of the standard defaults' own domain's file as it is now: GNUstep keeps the
// domain of the process's name in "<defaults folder>/<name>.plist". Nil when it cannot be
// read.
id storedFile() {
  id file = send<id>(GSDefaultsRootForUser(NSUserName()), sel<"stringByAppendingPathComponent:">(),
                     send<id>(processName(), sel<"stringByAppendingPathExtension:">(), str<"plist">()));
  return send<id>(cls<"NSData">(), sel<"dataWithContentsOfFile:">(), file);
}

// The domain the file's bytes hold, whichever format they are in (XML or binary); nil when
// they hold none.
id storedDomain(id data) {
  id domain = send<id>(cls<"NSPropertyListSerialization">(), sel<"propertyListWithData:options:format:error:">(), data,
                       NSUInteger{0}, static_cast<void*>(nullptr), static_cast<id*>(nullptr));
  return isKindOf(domain, cls<"NSDictionary">()) ? domain : nullptr;
}

constexpr NSUInteger kXmlPropertyList = 100;  // NSPropertyListXMLFormat_v1_0

// The domain as this process holds it, when the file holds exactly that: the file's bytes
// are the XML GNUstep writes the held domain as, and that XML reads back as written. Its
// reader gives back every string as written but one the writer escaped with a backslash
// (a character beyond the Basic Multilingual Plane, U+FFFE), and whole numbers and truth
// values as written; a file with an escape in it is read whole instead, as is one in
// another format. Reading a large domain's XML costs several times writing it.
id heldDomainAsStored(id data) {
  const auto length = send<NSUInteger>(data, sel<"length">());
  const auto* bytes = send<const char*>(data, sel<"bytes">());
  constexpr std::string_view kXml = "<?xml";
  if (length < kXml.size() || std::string_view(bytes, kXml.size()) != kXml ||
      std::memchr(bytes, '\\', length) != nullptr) {
    return nullptr;
  }
  id held = send<id>(standardUserDefaults(), sel<"persistentDomainForName:">(), processName());
  if (!isKindOf(held, cls<"NSDictionary">())) {
    return nullptr;
  }
  id written = send<id>(cls<"NSPropertyListSerialization">(), sel<"dataFromPropertyList:format:errorDescription:">(),
                        held, kXmlPropertyList, static_cast<id*>(nullptr));
  return written != nullptr && toBool(send<BOOL>(written, sel<"isEqualToData:">(), data)) ? held : nullptr;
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
  id data = storedFile();
  if (data == nullptr) {
    return written.empty();
  }
  id domain = heldDomainAsStored(data);
  domain = domain != nullptr ? domain : storedDomain(data);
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
