// How many messages each stage dropped since the host app started, for the settings
// screen. The sync path adds each batch's drops with relaxed atomic adds: no lock, nothing
// written to disk, and no order with anything else is needed, as the screen only shows them.
#pragma once

#include <cstdint>

#include "Velmute/core/BlockingStages.hpp"

namespace velmute {

struct DropCounts {
  std::uint64_t room = 0;         // 群聊: whole group chats on the room list
  std::uint64_t privateChat = 0;  // 私聊: private chats on the user list
  std::uint64_t member = 0;       // 群成员: members on the member list, in every group
  std::uint64_t keyword = 0;      // 关键词: text messages holding a keyword

  // Counts one more message dropped with this verdict (Keep counts nowhere).
  void add(Verdict verdict) noexcept;
};

// Adds one batch's drops to the process's counts.
void addDrops(const DropCounts& batch) noexcept;

// The process's counts, each read on its own: a batch being added may show in some and not
// yet in others.
[[nodiscard]] DropCounts dropCounts() noexcept;

}  // namespace velmute
