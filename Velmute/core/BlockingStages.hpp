// The blocking stages, as plain C++ over the fields of one message.
//
// The three stages run in one pass over the batch: room, then member, then private. A stage
// that is off, or whose list is empty, drops nothing. Running the room stage first means a
// member's message inside a blocked group is dropped silently, without a notice.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"

namespace velmute {

enum class Verdict {
  Keep,
  DroppedByRoomList,    // the whole group chat is blocked
  DroppedByMemberList,  // its sender is blocked inside every group chat
  DroppedByUserList,    // a private chat with a blocked person
};

// The sending member of a group message: the text before the first ':'. Content without a
// ':' or with nothing before it names no member.
[[nodiscard]] std::optional<std::string_view> memberOf(std::string_view content) noexcept;

// Whether deciding this message needs its content (only a group message may be dropped by
// its member, and only while that stage can drop anything).
[[nodiscard]] bool needsContent(const BlockingSettings& settings, std::string_view fromUser) noexcept;

// Whether any stage can drop anything at all; when none can, a batch passes untouched.
[[nodiscard]] bool anyStageActive(const BlockingSettings& settings) noexcept;

// The verdict for one message. `content` is the message's text where the caller has it
// (see needsContent); nullopt when the message has no readable content.
[[nodiscard]] Verdict verdictFor(const BlockingSettings& settings, std::string_view fromUser,
                                 std::optional<std::string_view> content) noexcept;
// The same verdict from the member the caller found in the content (memberOf), empty where
// it names none or was not read: for the batch path, which reads no more of a message than
// its member.
[[nodiscard]] Verdict verdictForMember(const BlockingSettings& settings, std::string_view fromUser,
                                       std::string_view member) noexcept;

// What the verdicts of one batch ask, settled once for all its messages: which stages can
// drop anything, and which lists could hold a sender of each kind (the room list normally
// holds only group chats, the user list only people). Borrows the settings' lists.
class StagePlan {
 public:
  explicit StagePlan(const BlockingSettings& settings) noexcept;

  [[nodiscard]] bool anyActive() const noexcept { return memberActive_ || roomActive_ || privateActive_; }
  // needsContent, for a sender already known to be a group chat or not.
  [[nodiscard]] bool needsContent(bool group) const noexcept { return group && memberActive_; }
  // verdictForMember, for a sender already known to be a group chat or not. Inline: the
  // batch path asks it for every message.
  [[nodiscard]] Verdict verdict(std::string_view fromUser, bool group, std::string_view member) const noexcept {
    const bool askRooms = group ? askRoomsGroup_ : askRoomsPerson_;
    const bool askUsers = group ? askUsersGroup_ : askUsersPerson_;
    // Both lists are asked about the sender: hash it once, and only when one is asked.
    const std::uint64_t senderHash = askRooms || askUsers ? UserNameList::hashOf(fromUser) : 0;
    if (askRooms && rooms_.contains(fromUser, senderHash)) {
      return Verdict::DroppedByRoomList;
    }
    if (!member.empty() && needsContent(group) && members_.contains(member)) {
      return Verdict::DroppedByMemberList;
    }
    if (askUsers && users_.contains(fromUser, senderHash)) {
      return Verdict::DroppedByUserList;
    }
    return Verdict::Keep;
  }

 private:
  const UserNameList& rooms_;
  const UserNameList& users_;
  const UserNameList& members_;
  bool memberActive_;
  bool roomActive_;
  bool privateActive_;
  bool askRoomsGroup_;
  bool askRoomsPerson_;
  bool askUsersGroup_;
  bool askUsersPerson_;
};

}  // namespace velmute
