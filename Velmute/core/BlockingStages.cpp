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

StagePlan::StagePlan(const BlockingSettings& settings) noexcept
    : rooms_(*settings.roomList),
      users_(*settings.userList),
      members_(*settings.memberList),
      memberActive_(memberStageActive(settings)),
      roomActive_(roomStageActive(settings)),
      privateActive_(privateStageActive(settings)),
      askRoomsGroup_(roomActive_ && rooms_.holdsGroupChats()),
      askRoomsPerson_(roomActive_ && rooms_.holdsPeople()),
      askUsersGroup_(privateActive_ && users_.holdsGroupChats()),
      askUsersPerson_(privateActive_ && users_.holdsPeople()) {}

bool needsContent(const BlockingSettings& settings, std::string_view fromUser) noexcept {
  return StagePlan(settings).needsContent(isGroupChat(fromUser));
}

bool anyStageActive(const BlockingSettings& settings) noexcept { return StagePlan(settings).anyActive(); }

Verdict verdictFor(const BlockingSettings& settings, std::string_view fromUser,
                   std::optional<std::string_view> content) noexcept {
  const std::optional<std::string_view> member = content ? memberOf(*content) : std::nullopt;
  return verdictForMember(settings, fromUser, member ? *member : std::string_view{});
}

Verdict verdictForMember(const BlockingSettings& settings, std::string_view fromUser,
                         std::string_view member) noexcept {
  return StagePlan(settings).verdict(fromUser, isGroupChat(fromUser), member);
}

}  // namespace velmute
