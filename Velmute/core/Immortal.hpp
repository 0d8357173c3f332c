// An object made on first use that lives until the process ends: its destructor never runs,
// so nothing the host does at exit can meet a destroyed singleton.
#pragma once

#include <utility>

namespace velmute {

template <class T>
class Immortal {
 public:
  template <class... Args>
  explicit Immortal(Args&&... args) : value_(std::forward<Args>(args)...) {}
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;
  Immortal(Immortal&&) = delete;
  Immortal& operator=(Immortal&&) = delete;
  // NOLINTNEXTLINE(modernize-use-equals-default): a defaulted one would destroy value_
  ~Immortal() {}

  // The union exists only so that value_ is never destroyed.
  [[nodiscard]] T& operator*() noexcept { return value_; }    // NOLINT(cppcoreguidelines-pro-type-union-access)
  [[nodiscard]] T* operator->() noexcept { return &value_; }  // NOLINT(cppcoreguidelines-pro-type-union-access)

 private:
  union {
    T value_;
  };
};

}  // namespace velmute
