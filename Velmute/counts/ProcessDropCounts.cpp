/*
 * Keeps four process-wide atomic totals, one per drop stage: addDrops adds a batch's numbers to
 * them, and dropCounts copies them into a plain DropCounts.
 */
#include "Velmute/counts/ProcessDropCounts.hpp"

#include <atomic>

namespace velmute {
namespace {

struct ProcessCounts {
  std::atomic<std::uint64_t> room{0};
  std::atomic<std::uint64_t> privateChat{0};
  std::atomic<std::uint64_t> member{0};
  std::atomic<std::uint64_t> keyword{0};
};

// Constant-initialised and trivially destroyed: no start-up or exit order to mind.
ProcessCounts counts;

void addTo(std::atomic<std::uint64_t>& count, std::uint64_t n) noexcept {
  // A zero skips the atomic write, so a batch that dropped nothing leaves the counters' cache line
  // unwritten.
  if (n != 0) {
    // fetch_add is one indivisible step, so two threads adding 2 and 3 at once still raise the
    // total by 5.
    count.fetch_add(n, std::memory_order_relaxed);
  }
}

}  // namespace

void addDrops(const DropCounts& batch) noexcept {
  addTo(counts.room, batch.room);
  addTo(counts.privateChat, batch.privateChat);
  addTo(counts.member, batch.member);
  addTo(counts.keyword, batch.keyword);
}

DropCounts dropCounts() noexcept {
  return {.room = counts.room.load(std::memory_order_relaxed),
          .privateChat = counts.privateChat.load(std::memory_order_relaxed),
          .member = counts.member.load(std::memory_order_relaxed),
          .keyword = counts.keyword.load(std::memory_order_relaxed)};
}

}  // namespace velmute
