#include "Velmute/core/BlockingStages.hpp"

namespace velmute {
namespace {
bool memberStageActive(const BlockingSettings& s) noexcept { return s.memberStageOn && !s.memberList->empty(); }
bool roomStageActive(const BlockingSettings& s) noexcept { return s.roomStageOn && !s.roomList->empty(); }
bool privateStageActive(const BlockingSettings& s) noexcept { return s.privateStageOn && !s.userList->empty(); }
}  // namespace

std::optional<std::string_view> memberOf(std::string_view content) noexcept {
  const std::size_t colon = content.find(':');
  if (colon == std::string_view::npos || colon == 0) {
    return std::nullopt;
  }
  return content.substr(0, colon);
}

bool needsContent(const BlockingSettings& settings, std::string_view fromUser) noexcept {
  return memberStageActive(settings) && isGroupChat(fromUser);
}

bool anyStageActive(const BlockingSettings& settings) noexcept {
  return memberStageActive(settings) || roomStageActive(settings) || privateStageActive(settings);
}

Verdict verdictFor(const BlockingSettings& settings, std::string_view fromUser,
                   std::optional<std::string_view> content) noexcept {
  const std::optional<std::string_view> member = content ? memberOf(*content) : std::nullopt;
  return verdictForMember(settings, fromUser, member ? *member : std::string_view{});
}

Verdict verdictForMember(const BlockingSettings& settings, std::string_view fromUser,
                         std::string_view member) noexcept {
  const bool group = isGroupChat(fromUser);
  // Both the room and the user list are asked about the sender: hash it once, and only when
  // a list could hold a name of its kind (the room list normally holds only group chats,
  // the user list only people).
  const UserNameList& rooms = *settings.roomList;
  const UserNameList& users = *settings.userList;
  const bool askRooms = roomStageActive(settings) && (group ? rooms.holdsGroupChats() : rooms.holdsPeople());
  const bool askUsers = privateStageActive(settings) && (group ? users.holdsGroupChats() : users.holdsPeople());
  const std::uint64_t senderHash = askRooms || askUsers ? UserNameList::hashOf(fromUser) : 0;
  if (askRooms && rooms.contains(fromUser, senderHash)) {
    return Verdict::DroppedByRoomList;
  }
  if (!member.empty() && group && memberStageActive(settings) && settings.memberList->contains(member)) {
    return Verdict::DroppedByMemberList;
  }
  if (askUsers && users.contains(fromUser, senderHash)) {
    return Verdict::DroppedByUserList;
  }
  return Verdict::Keep;
}

}  // namespace velmute
