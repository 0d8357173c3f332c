// The one place the library reads the time of day, in whole seconds since 1970: the
// platform's own clock (time()), so a simulated device can move it by interposing time().
#pragma once

#include <cstdint>

namespace velmute {

using Seconds = std::int64_t;
// Whole seconds since 1970, the form of a stored deadline.
using Deadline = Seconds;
// Where a reader takes the time from: the real clock, or a test's.
using Clock = Deadline (*)() noexcept;

[[nodiscard]] Deadline secondsNow() noexcept;

}  // namespace velmute
