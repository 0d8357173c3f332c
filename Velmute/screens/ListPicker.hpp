// The list rows' actions on the settings screen: each opens the host's contact picker for
// its list.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// -settingRoomListController: the row "已屏蔽群列表".
void settingRoomListController(id self, SEL cmd);
// -settingUserListController: the row "已屏蔽用户列表".
void settingUserListController(id self, SEL cmd);

}  // namespace velmute
