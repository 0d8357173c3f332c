#include "objc/InstanceVariables.hpp"

#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace objc::detail {
namespace {

// The classes we defined, and every place resolved so far, once for each class, name and
// type. Both only grow, and live as long as the process: a place handed out is never freed.
class IvarPlaces {
 public:
  void addClass(Class cls) {
    const std::lock_guard lock(mutex_);
    ours_.insert(cls);
  }

  const IvarPlace* resolve(Class cls, const char* name, std::string_view encoding) {
    const std::lock_guard lock(mutex_);
    // Names and encodings come from constants, so their addresses tell them apart.
    const IvarPlace*& place = places_[{cls, name, encoding.data()}];
    if (place == nullptr) {
      place = new IvarPlace{cls, offsetIn(cls, name, encoding)};
    }
    return place;
  }

 private:
  // The first class of ours from `cls` upwards that declares the variable itself decides.
  [[nodiscard]] std::ptrdiff_t offsetIn(Class cls, const char* name, std::string_view encoding) const {
    for (Class c = cls; c != nullptr; c = class_getSuperclass(c)) {
      if (!ours_.contains(c)) {
        continue;
      }
      Ivar ivar = class_getInstanceVariable(c, name);
      if (ivar == nullptr || ivar == class_getInstanceVariable(class_getSuperclass(c), name)) {
        continue;  // not declared by `c` itself
      }
      const char* type = ivar_getTypeEncoding(ivar);
      return type != nullptr && sameType(type, encoding) ? ivar_getOffset(ivar) : -1;
    }
    return -1;
  }

  std::mutex mutex_;
  std::set<Class> ours_;
  std::map<std::tuple<Class, const char*, const char*>, const IvarPlace*> places_;
};

IvarPlaces& ivarPlaces() {
  static auto* places = new IvarPlaces;  // lives until exit, as the places it hands out
  return *places;
}

}  // namespace

const IvarPlace* resolveIvar(Class cls, const char* name, std::string_view encoding) {
  return ivarPlaces().resolve(cls, name, encoding);
}

void registerDefinedClass(Class cls) { ivarPlaces().addClass(cls); }

}  // namespace objc::detail
