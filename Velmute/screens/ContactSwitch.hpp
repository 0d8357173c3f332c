// The switch "屏蔽此人消息" on a person's contact page, while member blocking is on: it shows
// whether the person is on the member list and puts them on or takes them off.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// Replaces -[ContactSettingViewController reloadTableView]: the host's rows, then the switch.
void contactPageReloadTableView(id self, SEL cmd);
// -[ContactSettingViewController addUserForFiltList:], added: the switch's action.
void addUserForFiltList(id self, SEL cmd, id sender);

}  // namespace velmute
