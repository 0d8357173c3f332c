#include "Velmute/screencontent/TimedBlockContent.hpp"

namespace velmute::timed {
namespace {

Seconds roundedUp(Seconds value, Seconds unit) { return (value + unit - 1) / unit; }

}  // namespace

std::string remainingText(std::optional<Deadline> deadline, Deadline now) {
  if (!deadline) {
    return "永久";
  }
  const Seconds left = *deadline > now ? *deadline - now : 0;
  // Each unit from the one below it, rounded up at each step: 23 hours and one second left
  // is 1,381 minutes, 24 hours, so one day.
  const Seconds minutes = roundedUp(left, 60);
  if (minutes < 60) {
    return "剩余 " + std::to_string(minutes) + " 分钟";
  }
  const Seconds hours = roundedUp(minutes, 60);
  if (hours < 24) {
    return "剩余 " + std::to_string(hours) + " 小时";
  }
  return "剩余 " + std::to_string(roundedUp(hours, 24)) + " 天";
}

}  // namespace velmute::timed
