#include "Velmute/failopen/FailOpen.hpp"

#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "objc/Foundation.hpp"

namespace velmute {
namespace {

std::string_view kindText(FailureKind kind) {
  switch (kind) {
    case FailureKind::OutOfMemory:
      return "out of memory";
    case FailureKind::CppException:
      return "a C++ exception";
    case FailureKind::ForeignException:
      return "an Objective-C exception or another foreign one";
  }
  return "unknown";
}

// Entry points and kinds already written about in this process.
class ReportedFailures {
 public:
  [[nodiscard]] bool firstTime(std::string_view entryPoint, FailureKind kind) {
    const std::lock_guard lock(mutex_);
    return seen_.emplace(std::string(entryPoint), kind).second;
  }

 private:
  std::mutex mutex_;
  std::set<std::pair<std::string, FailureKind>> seen_;
};

ReportedFailures& reportedFailures() {
  static auto* failures = new ReportedFailures;  // lives until exit: a fault may come at any time
  return *failures;
}

}  // namespace

void FailureDetail::copy(const char* text) noexcept {
  length_ = 0;
  if (text != nullptr) {
    length_ = strnlen(text, text_.size());
    std::memcpy(text_.data(), text, length_);
  }
}

void reportFailure(std::string_view entryPoint, FailureKind kind, std::string_view detail) noexcept {
  try {
    if (!reportedFailures().firstTime(entryPoint, kind)) {
      return;
    }
    std::string line = "Velmute: ";
    line += entryPoint;
    line += " failed (";
    line += kindText(kind);
    if (!detail.empty()) {
      line += ": ";
      line += detail;
    }
    line += "); Velmute's part of it is left undone";
    objc::logLine(line);
  } catch (...) {  // NOLINT(bugprone-empty-catch): a log that fails must not stop the host's method
  }
}

}  // namespace velmute
