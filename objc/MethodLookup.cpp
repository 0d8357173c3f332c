#include "objc/MethodLookup.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace objc {
namespace {

// Class and selector pairs found to have a method. Classes and selectors live as long as
// the process, and a method is never removed, so an entry stays true.
class FoundMethods {
 public:
  [[nodiscard]] bool contains(Class cls, SEL selector) {
    const std::lock_guard lock(mutex_);
    return found_.contains({cls, selector});
  }
  void add(Class cls, SEL selector) {
    const std::lock_guard lock(mutex_);
    found_.insert({cls, selector});
  }

 private:
  using Key = std::pair<Class, SEL>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return std::hash<const void*>{}(k.first) * 31U ^ std::hash<const void*>{}(k.second);
    }
  };
  std::mutex mutex_;
  std::unordered_set<Key, KeyHash> found_;
};

FoundMethods& foundMethods() {
  static auto* found = new FoundMethods;  // lives until exit: look-ups run until then
  return *found;
}

}  // namespace

Method ownMethod(Class cls, SEL selector) noexcept {
  if (cls == nullptr || selector == nullptr) {
    return nullptr;
  }
  unsigned int n = 0;
  Method* methods = class_copyMethodList(cls, &n);
  Method found = nullptr;
  // By name: the GNU runtime's method lists may hold a typed selector of the same name.
  const char* wanted = sel_getName(selector);
  for (unsigned int i = 0; i < n && found == nullptr; ++i) {
    if (std::strcmp(sel_getName(method_getName(methods[i])), wanted) == 0) {
      found = methods[i];
    }
  }
  std::free(methods);  // NOLINT(cppcoreguidelines-no-malloc): the runtime allocates the list with malloc
  return found;
}

Method findInstanceMethod(Class cls, SEL selector) noexcept {
  for (Class c = cls; c != nullptr; c = class_getSuperclass(c)) {
    if (Method m = ownMethod(c, selector)) {
      return m;
    }
  }
  return nullptr;
}

bool classHasInstanceMethod(Class cls, SEL selector) noexcept {
  if (cls == nullptr || selector == nullptr) {
    return false;
  }
  try {
    if (foundMethods().contains(cls, selector)) {
      return true;
    }
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): a lock that failed: the lists are read
  }
  if (findInstanceMethod(cls, selector) == nullptr) {
    return false;
  }
  try {
    foundMethods().add(cls, selector);
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): out of memory: read again next time
  }
  return true;
}

}  // namespace objc
