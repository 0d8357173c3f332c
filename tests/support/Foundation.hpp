// Small Foundation builders for tests, on top of the library's own binding.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

// GNUstep's own: where a user's defaults are kept, and who the user is.
extern "C" id GSDefaultsRootForUser(id userName);
extern "C" id NSUserName();

namespace testing_support {

// An autoreleased NSArray of NSStrings.
inline id stringArray(std::initializer_list<std::string_view> items) {
  objc::StrongRef array = objc::makeMutableArray(items.size());
  for (std::string_view item : items) {
    objc::append(array.get(), objc::makeString(item));
  }
  return array.autorelease();
}

// Text cut through an emoji, as a host comes by it (a nickname truncated to fit, a line
// edited): `before`, one half of 😀 (the high one unless `lowHalf`), `after`. Made by
// deleting the other half from the whole text, since building one from UTF-16 units is
// refused (GNUstep answers nil for half a pair).
inline id halfEmojiString(std::string_view before, std::string_view after, bool lowHalf = false) {
  const std::string whole = std::string(before) + "\xF0\x9F\x98\x80" + std::string(after);
  id text = objc::send<id>(objc::cls<"NSMutableString">(), objc::sel<"stringWithUTF8String:">(), whole.c_str());
  const auto at = objc::send<objc::NSUInteger>(objc::makeString(before), objc::sel<"length">());
  objc::send(text, objc::sel<"deleteCharactersInRange:">(), objc::NSRange{lowHalf ? at : at + 1, 1});
  return objc::send<id>(objc::send<id>(text, objc::sel<"copy">()), objc::sel<"autorelease">());
}

inline std::vector<std::string> strings(id array) {
  std::vector<std::string> out;
  objc::forEach(array, [&](id s) { out.push_back(objc::utf8Copy(s)); });
  return out;
}

inline id number(int value) { return objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), value); }

inline id emptyDictionary() { return objc::send<id>(objc::cls<"NSDictionary">(), objc::sel<"dictionary">()); }

inline void removeDefaultsKey(id key) {
  objc::send(objc::standardUserDefaults(), objc::sel<"removeObjectForKey:">(), key);
  objc::defaultsSynchronize();
}

// The file GNUstep keeps this process's own defaults domain in:
// "<defaults folder>/<process name>.plist".
inline id defaultsFile() {
  id name = objc::send<id>(objc::send<id>(objc::cls<"NSProcessInfo">(), objc::sel<"processInfo">()),
                           objc::sel<"processName">());
  return objc::send<id>(GSDefaultsRootForUser(NSUserName()), objc::sel<"stringByAppendingPathComponent:">(),
                        objc::send<id>(name, objc::sel<"stringByAppendingPathExtension:">(), objc::str<"plist">()));
}

inline bool objectsEqual(id a, id b) { return objc::toBool(objc::send<BOOL>(a, objc::sel<"isEqual:">(), b)); }

}  // namespace testing_support
