// A library that uses what arm64 iOS 8's libc++ lacks: the device symbol check must refuse it.
#include <optional>
#include <shared_mutex>

namespace {
std::shared_mutex guard;
}

__attribute__((visibility("default"))) int newerLibcxxValue(std::optional<int> value) {
  std::shared_lock<std::shared_mutex> lock(guard);
  return value.value();
}
