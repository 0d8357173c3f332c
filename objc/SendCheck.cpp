#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "objc/Foundation.hpp"
#include "objc/MethodLookup.hpp"
#include "objc/Send.hpp"

namespace objc::detail {
namespace {

// "-[CMessageWrap setM_uiStatus:]" for the method `cls` (a metaclass for a class method) has.
std::string methodName(Class cls, SEL selector) {
  std::string name(toBool(class_isMetaClass(cls)) ? "+[" : "-[");
  name += class_getName(cls);
  name += ' ';
  name += sel_getName(selector);
  name += ']';
  return name;
}

// What became of each class, selector and call type asked about whose method exists: whether
// the method takes the call. Classes and selectors live as long as the process, each call
// encoding is a constant, and a method's types never change.
class CallVerdicts {
 public:
  // 1 the method takes the call, 0 it does not, -1 not asked yet.
  [[nodiscard]] int find(Class cls, SEL selector, const char* call) {
    const std::lock_guard lock(mutex_);
    const auto found = verdicts_.find({cls, selector, call});
    return found == verdicts_.end() ? -1 : static_cast<int>(found->second);
  }
  // Whether this is the first verdict for the key (so it is said in the log once).
  bool add(Class cls, SEL selector, const char* call, bool takes) {
    const std::lock_guard lock(mutex_);
    return verdicts_.try_emplace({cls, selector, call}, takes).second;
  }

 private:
  using Key = std::tuple<Class, SEL, const char*>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      const std::hash<const void*> h;
      return (h(std::get<0>(k)) * 31U ^ h(std::get<1>(k))) * 31U ^ h(std::get<2>(k));
    }
  };
  std::mutex mutex_;
  std::unordered_map<Key, bool, KeyHash> verdicts_;
};

CallVerdicts& callVerdicts() {
  static auto* verdicts = new CallVerdicts;  // lives until exit: sends run until then
  return *verdicts;
}

bool answersCallOnce(Class cls, SEL selector, const char* call) {
  if (const int known = callVerdicts().find(cls, selector, call); known >= 0) {
    return known == 1;
  }
  Method method = findInstanceMethod(cls, selector);
  if (method == nullptr) {
    return false;  // not remembered: the method may be added later
  }
  const char* encoding = method_getTypeEncoding(method);
  const bool takes = encoding == nullptr || callIsSafeFor(encoding, call);
  if (callVerdicts().add(cls, selector, call, takes) && !takes) {
    logLine("Velmute: " + methodName(cls, selector) + " takes other types in this host (" + encoding +
            ") than Velmute sends (" + call + "): it is not called, and what needs it stays off");
  }
  return takes;
}

}  // namespace

bool answersCall(Class cls, SEL selector, const char* call) {
  if (cls == nullptr || selector == nullptr) {
    return false;
  }
  try {
    return answersCallOnce(cls, selector, call);
  } catch (const std::exception&) {
    return false;  // out of memory: not called this once, asked again next time
  }
}

}  // namespace objc::detail

#if VELMUTE_CHECKED_SENDS

namespace objc::detail {
namespace {

// Class, selector and call encoding of every send already found to fit. Classes and
// selectors live as long as the process, and each call encoding is a constant.
class CheckedCalls {
 public:
  [[nodiscard]] bool contains(Class cls, SEL selector, const char* call) {
    const std::lock_guard lock(mutex_);
    return calls_.contains({cls, selector, call});
  }
  void add(Class cls, SEL selector, const char* call) {
    const std::lock_guard lock(mutex_);
    calls_.insert({cls, selector, call});
  }

 private:
  std::mutex mutex_;
  std::set<std::tuple<Class, SEL, const char*>> calls_;
};

CheckedCalls& checkedCalls() {
  static auto* calls = new CheckedCalls;  // lives until exit: sends run until then
  return *calls;
}

void checkCallOnce(Class cls, SEL selector, const char* call) {
  if (cls == nullptr || checkedCalls().contains(cls, selector, call)) {
    return;
  }
  Method method = findInstanceMethod(cls, selector);
  if (method == nullptr) {
    return;
  }
  const char* encoding = method_getTypeEncoding(method);
  if (encoding != nullptr && !callFitsMethod(encoding, call)) {
    std::fprintf(stderr, "Velmute: %c[%s %s] is sent as %s, but the method is %s\n",
                 toBool(class_isMetaClass(cls)) ? '+' : '-', class_getName(cls), sel_getName(selector), call, encoding);
    std::abort();
  }
  checkedCalls().add(cls, selector, call);
}

}  // namespace

// Never throws: a send may run where nothing may (in a destructor). A check that runs out
// of memory leaves that send unchecked this once; the next one of its kind is checked.
void checkCall(Class cls, SEL selector, const char* call) noexcept {
  try {
    checkCallOnce(cls, selector, call);
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): left unremembered
  }
}

}  // namespace objc::detail

#endif
