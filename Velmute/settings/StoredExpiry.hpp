// The deadlines of timed blocks as stored in the defaults: a dictionary holding, under
// "rooms", "users", "members" and "keywords", a dictionary from an entry (a user name, or a
// keyword as stored) to its deadline, a number of whole seconds since 1970.
#pragma once

#include "Velmute/core/BlockExpiry.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

// Anything but a dictionary reads as no deadlines, as does a list's value that is not one;
// an entry that is not a string is skipped; a deadline that is not a number (or not a
// finite one) means for ever, so it is no deadline.
[[nodiscard]] BlockExpiry readStoredExpiry(id value);

// The table as the defaults get it: an immutable dictionary with a dictionary for each list
// that has deadlines.
[[nodiscard]] objc::StrongRef storedExpiryValue(const BlockExpiry& expiry);

}  // namespace velmute
