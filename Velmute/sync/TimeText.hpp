// The time line of a block notice.
#pragma once

#include <cstdint>
#include <string>

namespace velmute {

// `secondsSince1970` as "yyyy-MM-dd hh:mm:ss" (calendar year, 12-hour clock, no AM/PM
// mark) in the device's current time zone, locale and calendar. One formatter serves every
// thread; it picks up a change of time zone or locale (a change of calendar is one of the
// locale) on the next call.
[[nodiscard]] std::string timeText(std::uint32_t secondsSince1970);

}  // namespace velmute
