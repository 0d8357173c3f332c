// How many messages each stage dropped, as plain numbers: one batch's drops, or the
// process's since the host app started (../counts/ProcessDropCounts.hpp keeps those).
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

}  // namespace velmute
