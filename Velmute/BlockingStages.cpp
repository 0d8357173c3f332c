/*
 * Judges one message by its sender and, in a group chat, by the member named in its content. A
 * stage takes part only when its switch is on and its list holds names; verdictFor asks the room,
 * member and user lists in that order, and the first hit wins. needsContent tells a caller whether
 * reading the content can matter, and verdictFor repeats that test before using it.
 */
#include "Velmute/BlockingStages.hpp"

namespace velmute {
namespace {
constexpr std::string_view kGroupChatSuffix = "@chatroom";

bool memberStageActive(const BlockingSettings& s) noexcept { return s.isFiltEnbale && !s.filtRoomUserListArr->empty(); }
bool roomStageActive(const BlockingSettings& s) noexcept { return s.isRoomFiltEnbale && !s.filtRoomListArr->empty(); }
bool privateStageActive(const BlockingSettings& s) noexcept {
  return s.isUserFiltEnbale && !s.filtUserListArr->empty();
}
}  // namespace

bool isGroupChat(std::string_view userName) noexcept { return userName.ends_with(kGroupChatSuffix); }

// The result is a view into content, so it lives no longer than that text: "bob:hi" has its colon
// at 3 and gives "bob", while ":hi" gives nothing.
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
  if (roomStageActive(settings) && settings.filtRoomListArr->contains(fromUser)) {
    return Verdict::DroppedByRoomList;
  }
  // Absent content skips only this stage; the user list below is still asked.
  if (content && needsContent(settings, fromUser)) {
    const auto member = memberOf(*content);
    if (member && settings.filtRoomUserListArr->contains(*member)) {
      return Verdict::DroppedByMemberList;
    }
  }
  if (privateStageActive(settings) && settings.filtUserListArr->contains(fromUser)) {
    return Verdict::DroppedByUserList;
  }
  return Verdict::Keep;
}

}  // namespace velmute
