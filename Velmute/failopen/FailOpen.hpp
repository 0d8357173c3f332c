// Fail open: whatever goes wrong in our work around a host method, the host's own method
// still runs, with its input as the host gave it, as if the library were not loaded.
//
// Every replacement and every action method the library adds wraps its own work in
// failOpen. What it catches is anything that work throws: a C++ exception of ours
// (std::bad_alloc included), and an Objective-C exception raised by a host or Foundation
// object it messages (a getter, a service, the defaults) — on both runtimes those unwind
// through C++ frames and only `catch (...)` sees them. A function that messages a foreign
// object must therefore not be `noexcept`: there such an exception ends the process.
//
// How to use it:
//   - Our work before the host's method (the batch filter): run ours inside, the host's
//     method after, outside:
//         failOpen("-[SyncCmdHandler HandleBatch:ShowPush:]", [&] { filterPending(self); });
//         return objc::callPrevious<&handleBatchReplacement>(self, batchFlag, showPush);
//     Our work must change nothing the host sees until its last step (build the new state
//     aside, then write it back), so that a fault on the way leaves the input untouched.
//   - A value of ours instead of, or after, the host's (a screen's row, a service center):
//         return failOpen("-[X tableView:cellForRowAtIndexPath:]",
//                         [&] { return ourCell(...); },
//                         [&] { return objc::callPrevious<&cellReplacement>(self, tableView, indexPath); });
//     The fallback runs only after a fault, outside the catch, so it may raise and catch
//     exceptions of its own.
// Never call the host's method inside `ours`: an exception the host raises is the host's
// own and must reach its callers as without us, and the host must not run twice.
//
// The first fault of each kind at each entry point writes one line to the platform's log
// ("Velmute: -[SyncCmdHandler HandleBatch:ShowPush:] failed (an Objective-C exception or
// another foreign one); Velmute's part of it is left undone"); later ones are silent.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <string_view>
#include <type_traits>

#if defined(__GLIBCXX__)
#include <cxxabi.h>  // abi::__forced_unwind: glibc's thread cancellation, which must go on
#endif

namespace velmute {

enum class FailureKind {
  OutOfMemory,       // std::bad_alloc
  CppException,      // any other std::exception
  ForeignException,  // anything else: an Objective-C exception, or a foreign unwind
};

// A C++ exception's what(), kept past its handler without allocating.
class FailureDetail {
 public:
  void copy(const char* text) noexcept;
  [[nodiscard]] std::string_view text() const noexcept { return {text_.data(), length_}; }

 private:
  std::array<char, 120> text_{};
  std::size_t length_ = 0;
};

// Writes the line for this entry point and kind the first time in this process; nothing
// later. Never throws, whatever the log does.
void reportFailure(std::string_view entryPoint, FailureKind kind, std::string_view detail) noexcept;

// Runs `ours` and returns what it returns; after a fault, logs (once per entry point and
// kind) and returns `fallback()`. `entryPoint` names the method as the host knows it,
// "-[Class selector:]" or "+[Class selector]", and must outlive the call.
template <class Work, class Fallback>
std::invoke_result_t<Work&> failOpen(std::string_view entryPoint, Work&& ours, Fallback&& fallback) {
  static_assert(std::is_convertible_v<std::invoke_result_t<Fallback&>, std::invoke_result_t<Work&>> ||
                    std::is_void_v<std::invoke_result_t<Work&>>,
                "the fallback gives what our work gives");
  FailureKind kind = FailureKind::ForeignException;
  FailureDetail detail;
  try {
    return ours();
#if defined(__GLIBCXX__)
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread unwinds to its end: swallowing that aborts the process
#endif
  } catch (const std::bad_alloc&) {
    kind = FailureKind::OutOfMemory;
  } catch (const std::exception& e) {
    kind = FailureKind::CppException;
    detail.copy(e.what());  // the text lives in the exception, which is gone after the handler
  } catch (...) {
    kind = FailureKind::ForeignException;
  }
  // Outside the handler: a foreign exception thrown and caught while another is being
  // handled ends the process on libstdc++, and the log or the host may raise one.
  reportFailure(entryPoint, kind, detail.text());
  return fallback();
}

// The same for work with nothing to fall back to but carrying on: true when `ours` ran to
// its end, false after a fault (logged as above).
template <class Work>
bool failOpen(std::string_view entryPoint, Work&& ours) {
  return failOpen(
      entryPoint,
      [&] {
        ours();
        return true;
      },
      [] { return false; });
}

}  // namespace velmute
