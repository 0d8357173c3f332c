// The switches on a contact's page, each shown while its stage is on and telling whether
// the page's user name is on that stage's list, flipped to put it on or take it off:
//   - a person's page: "屏蔽此人消息" (the member list), then "屏蔽此人私聊" (the user list);
//   - a group chat's page: "屏蔽此群消息" (the room list);
// and after them, while at least one of them is on, "限时屏蔽" showing what is left of the
// block, which opens the sheet of durations; the one chosen applies to the page's user name
// on every list that holds it.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// Replaces -[ContactSettingViewController reloadTableView]: the host's rows, then the switches.
void contactPageReloadTableView(id self, SEL cmd);
// The switches' actions, each added to ContactSettingViewController:
// -addUserForFiltList: (the member list),
void addUserForFiltList(id self, SEL cmd, id sender);
// -addUserForUserFiltList: (the user list),
void addUserForUserFiltList(id self, SEL cmd, id sender);
// -addRoomForRoomFiltList: (the room list).
void addRoomForRoomFiltList(id self, SEL cmd, id sender);
// -velmuteTimedBlock, the timed row's tap.
void velmuteTimedBlock(id self, SEL cmd);

}  // namespace velmute
