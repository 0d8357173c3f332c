// Timed blocks as plain data: the contact page's row, the sheet of durations, and what a
// row says is left.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Velmute/core/Clock.hpp"

namespace velmute::timed {

// The contact page's row, shown beside our switches while at least one of them is on.
inline constexpr std::string_view kRow = "限时屏蔽";
// The sheet it opens, and the keyword add alert's button that adds and then opens it.
inline constexpr std::string_view kSheetTitle = "屏蔽多久？";
inline constexpr std::string_view kTimedAdd = "限时添加";
inline constexpr std::string_view kCancel = "取消";

struct Duration {
  std::string_view title;
  std::optional<Seconds> seconds;  // none: for ever
};
inline constexpr Seconds kHour = 3600;
inline constexpr Seconds kDay = 24 * kHour;
inline constexpr std::array<Duration, 5> kDurations{Duration{"1 小时", kHour}, Duration{"8 小时", 8 * kHour},
                                                    Duration{"1 天", kDay}, Duration{"7 天", 7 * kDay},
                                                    Duration{"永久", std::nullopt}};

// What is left until `deadline` (none: "永久"), rounded up: minutes below an hour ("剩余 59
// 分钟"), hours below a day ("剩余 7 小时"), days from a whole day on ("剩余 3 天"); so a block
// just chosen for 8 hours reads "剩余 8 小时", and one never reads less than is left. A
// deadline already reached reads "剩余 0 分钟" (it is taken off with the next change).
[[nodiscard]] std::string remainingText(std::optional<Deadline> deadline, Deadline now);

}  // namespace velmute::timed
