// A thread the test starts with std::thread, made known to the runtime as a host's own
// threads are (GNUstep's NSThread registers every thread it starts). GCC's runtime frees a
// replaced dispatch table at once while it believes it runs one thread, so a method change
// made while an unregistered thread is inside a lookup frees the table under that lookup;
// counted threads make it keep the old table until no other thread is alive. Apple's
// runtime needs nothing of the kind.
#pragma once

#if !defined(__APPLE__)
#include <objc/thr.h>
#endif

namespace testing_support {

class RuntimeThread {
 public:
#if !defined(__APPLE__)
  RuntimeThread() { objc_thread_add(); }
  ~RuntimeThread() { objc_thread_remove(); }
#else
  RuntimeThread() = default;
  ~RuntimeThread() = default;
#endif
  RuntimeThread(const RuntimeThread&) = delete;
  RuntimeThread& operator=(const RuntimeThread&) = delete;
  RuntimeThread(RuntimeThread&&) = delete;
  RuntimeThread& operator=(RuntimeThread&&) = delete;
};

}  // namespace testing_support
