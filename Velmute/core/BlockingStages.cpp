#include "Velmute/core/BlockingStages.hpp"

namespace velmute {
namespace {
bool memberStageActive(const BlockingSettings& s) noexcept { return s.memberStageOn && !s.memberList->empty(); }
bool roomStageActive(const BlockingSettings& s) noexcept { return s.roomStageOn && !s.roomList->empty(); }
bool privateStageActive(const BlockingSettings& s) noexcept { return s.privateStageOn && !s.userList->empty(); }
}  // namespace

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

}  // namespace velmute
