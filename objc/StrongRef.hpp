// Explicit ownership of an Objective-C object from C++.
#pragma once

#include <utility>

#include "objc/Names.hpp"
#include "objc/Send.hpp"

namespace objc {

// Holds one strong reference: copying retains, destruction releases.
class StrongRef {
 public:
  StrongRef() noexcept = default;

  // Takes over a +1 reference (from alloc/init, new, copy, mutableCopy).
  [[nodiscard]] static StrongRef adopt(id object) noexcept { return StrongRef(object); }
  // Adds a reference of our own to an object we do not own (an autoreleased or borrowed one).
  [[nodiscard]] static StrongRef retain(id object) {
    (void)send<id>(object, sel<"retain">());
    return StrongRef(object);
  }

  StrongRef(const StrongRef& other) : object_(other.object_) { (void)send<id>(object_, sel<"retain">()); }
  StrongRef(StrongRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  StrongRef& operator=(const StrongRef& other) {
    StrongRef copy(other);
    std::swap(object_, copy.object_);
    return *this;
  }
  // The old object is released by a destructor, which never lets an exception out.
  StrongRef& operator=(StrongRef&& other) noexcept {
    StrongRef taken(std::move(other));
    std::swap(object_, taken.object_);
    return *this;
  }
  ~StrongRef() { reset(); }

  [[nodiscard]] id get() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

  void reset() { send(std::exchange(object_, nullptr), sel<"release">()); }
  // Gives the reference up to the caller, who now owns it.
  [[nodiscard]] id leak() noexcept { return std::exchange(object_, nullptr); }
  // Gives the reference up to the innermost autorelease pool; the object stays valid until
  // the pool drains.
  [[nodiscard]] id autorelease() { return send<id>(leak(), sel<"autorelease">()); }

 private:
  explicit StrongRef(id object) noexcept : object_(object) {}
  id object_ = nullptr;
};

}  // namespace objc
