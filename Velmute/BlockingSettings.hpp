// One consistent view of every blocking setting, as a batch sees it.
#pragma once

#include "Velmute/UserNameList.hpp"

namespace velmute {

struct BlockingSettings {
  bool isFiltEnbale = false;                                  // member stage
  bool isOpenFiltTips = false;                                // block notices
  bool isRoomFiltEnbale = false;                              // room stage
  bool isUserFiltEnbale = false;                              // private stage
  UserNameListPtr filtRoomUserListArr = emptyUserNameList();  // member list
  UserNameListPtr filtRoomListArr = emptyUserNameList();      // room list
  UserNameListPtr filtUserListArr = emptyUserNameList();      // user list
};

}  // namespace velmute
