// Small Foundation builders for tests, on top of the library's own binding.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace testing_support {

// An autoreleased NSArray of NSStrings.
inline id stringArray(std::initializer_list<std::string_view> items) {
  objc::StrongRef array = objc::makeMutableArray(items.size());
  for (std::string_view item : items) {
    objc::append(array.get(), objc::makeString(item));
  }
  return array.autorelease();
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

inline bool objectsEqual(id a, id b) { return objc::toBool(objc::send<BOOL>(a, objc::sel<"isEqual:">(), b)); }

}  // namespace testing_support
