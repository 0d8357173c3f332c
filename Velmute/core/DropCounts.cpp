/*
 * Adds one to the counter for a verdict. The increments are plain, so threads sharing one object
 * need their own locking.
 */
#include "Velmute/core/DropCounts.hpp"

namespace velmute {

void DropCounts::add(Verdict verdict) noexcept {
  switch (verdict) {
    case Verdict::Keep:
      break;
    case Verdict::DroppedByRoomList:
      ++room;
      break;
    case Verdict::DroppedByMemberList:
      ++member;
      break;
    case Verdict::DroppedByUserList:
      ++privateChat;
      break;
    case Verdict::DroppedByKeyword:
      ++keyword;
      break;
  }
}

}  // namespace velmute
