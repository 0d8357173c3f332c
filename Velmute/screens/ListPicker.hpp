// Choosing the room list and the user list in the host's contact picker: the list rows'
// actions and the picker's delegate callbacks, all methods of the settings screen.
#pragma once

#include <cstdint>

#include "objc/Names.hpp"
#include "objc/Runtime.hpp"

namespace velmute {

// Which list the open picker edits, kept in the screen's `type`. Neither is 0, the value
// of a screen that never opened a picker, so a result nobody asked for is recognised.
inline constexpr std::int64_t kPickerKindRoomList = 1;
inline constexpr std::int64_t kPickerKindUserList = 2;

// The screen's instance variables holding, while a picker of ours is open, the list as it
// opened and (as a set) those of its entries the picker could not be given; the choice
// the picker returns is made from them.
inline constexpr objc::Name kOpenedListIvar{"pickerOpenedList"};
inline constexpr objc::Name kKeptAsideIvar{"pickerKeptAside"};

// -settingRoomListController: the row "已屏蔽群列表" opens the picker over group chats.
void settingRoomListController(id self, SEL cmd);
// -settingUserListController: the row "已屏蔽用户列表" opens the picker over friends.
void settingUserListController(id self, SEL cmd);
// -onMultiSelectContactReturnForSns: the chosen contacts replace the open picker's list.
void onMultiSelectContactReturnForSns(id self, SEL cmd, id contacts);
// -onMultiSelectContactCancelForSns: the picker closes and the lists stay.
void onMultiSelectContactCancelForSns(id self, SEL cmd);

}  // namespace velmute
