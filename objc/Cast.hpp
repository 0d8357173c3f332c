// Checked casts. `as` is for what the host or the user defaults hand over, which may be of
// any class: a wrong kind reads as nil. `asExpected` is for our own invariants: a wrong kind
// is a bug of ours and stops debug builds; release builds read it as nil, so a message to it
// does nothing rather than something undefined.
#pragma once

#include <cassert>

#include "objc/Foundation.hpp"

namespace objc {

// `object` when it is an instance of `cls` or of a subclass; nil otherwise.
[[nodiscard]] inline id as(id object, Class cls) noexcept { return isKindOf(object, cls) ? object : nullptr; }

// As `as`, for objects that must be of `cls` (or nil): anything else fails in debug builds.
[[nodiscard]] inline id asExpected(id object, Class cls) noexcept {
  id checked = as(object, cls);
  assert((object == nullptr || checked != nullptr) && "object of an unexpected class");
  return checked;
}

}  // namespace objc
