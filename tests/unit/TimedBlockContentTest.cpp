#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Velmute/screencontent/TimedBlockContent.hpp"

namespace velmute::timed {
namespace {

// What is left, rounded up, in the largest unit it reaches.
TEST(TimedBlockContent, RemainingTimeRoundsUpToMinutesHoursOrDays) {
  struct Case {
    std::optional<Seconds> left;
    const char* shown;
  };
  const std::vector<Case> cases{
      {std::nullopt, "永久"},
      {0, "剩余 0 分钟"},
      {-50, "剩余 0 分钟"},
      {1, "剩余 1 分钟"},
      {60, "剩余 1 分钟"},
      {61, "剩余 2 分钟"},
      {59 * 60, "剩余 59 分钟"},
      {59 * 60 + 1, "剩余 1 小时"},
      {kHour, "剩余 1 小时"},
      {kHour + 1, "剩余 2 小时"},
      {8 * kHour - 3, "剩余 8 小时"},  // just chosen: a few seconds gone
      {7 * kHour, "剩余 7 小时"},
      {23 * kHour, "剩余 23 小时"},
      {23 * kHour + 1, "剩余 1 天"},
      {kDay, "剩余 1 天"},
      {kDay + 1, "剩余 2 天"},
      {3 * kDay, "剩余 3 天"},
      {7 * kDay - 1, "剩余 7 天"},
  };
  constexpr Deadline kNow = 1'800'000'000;
  for (const Case& c : cases) {
    const std::optional<Deadline> deadline = c.left ? std::optional<Deadline>(kNow + *c.left) : std::nullopt;
    EXPECT_EQ(remainingText(deadline, kNow), c.shown) << (c.left ? *c.left : -1);
  }
}

}  // namespace
}  // namespace velmute::timed
