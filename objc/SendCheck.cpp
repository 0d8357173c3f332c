#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <set>
#include <tuple>

#include "objc/Send.hpp"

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
