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
  const bool group = isGroupChat(fromUser);
  // Both the room and the user list are asked about the sender: hash it once, and only when
  // a list could hold a name of its kind (the room list normally holds only group chats,
  // the user list only people).
  std::uint64_t senderHash = 0;
  bool hashed = false;
  const auto holdsSender = [&](const UserNameList& list) {
    if (!hashed) {
      senderHash = UserNameList::hashOf(fromUser);
      hashed = true;
    }
    return list.contains(fromUser, senderHash);
  };
  const UserNameList& rooms = *settings.roomList;
  if (roomStageActive(settings) && (group ? rooms.holdsGroupChats() : rooms.holdsPeople()) && holdsSender(rooms)) {
    return Verdict::DroppedByRoomList;
  }
  if (content && group && memberStageActive(settings)) {
    const auto member = memberOf(*content);
    if (member && settings.memberList->contains(*member)) {
      return Verdict::DroppedByMemberList;
    }
  }
  const UserNameList& users = *settings.userList;
  if (privateStageActive(settings) && (group ? users.holdsGroupChats() : users.holdsPeople()) && holdsSender(users)) {
    return Verdict::DroppedByUserList;
  }
  return Verdict::Keep;
}

}  // namespace velmute
