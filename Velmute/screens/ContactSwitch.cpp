#include "Velmute/screens/ContactSwitch.hpp"

#include <string>

#include "Velmute/core/UserNameList.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "host/ContactSettingPage.hpp"
#include "host/TableViews.hpp"
#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"
#include "objc/Hook.hpp"

namespace velmute {
namespace {

// The first section is the one every contact page has.
constexpr objc::NSInteger kSwitchSection = 0;

// The user name of the person the page shows; nil on a group chat's page (the member list
// holds people) and on a page without a usable user name.
[[nodiscard]] id personShown(host::ContactSettingViewController page) {
  id userName = page.m_contact().m_nsUsrName();
  if (!objc::isString(userName)) {
    return nullptr;
  }
  std::string buffer;
  // Whole, as every user name is compared; one with no UTF-8 form reads as none.
  const std::string_view text = objc::utf8Into(userName, buffer).value_or(std::string_view{});
  return text.empty() || isGroupChat(text) ? nullptr : userName;
}

// A new member list from `current` (absent: empty) with `userName` on it once, or with
// every copy of it taken off.
[[nodiscard]] objc::StrongRef memberListWith(id current, id userName, bool listed) {
  objc::StrongRef next = objc::isArray(current) ? objc::mutableCopyOf(current) : objc::makeMutableArray(1);
  if (listed) {
    if (!objc::toBool(objc::send<BOOL>(next.get(), objc::sel<"containsObject:">(), userName))) {
      objc::append(next.get(), userName);
    }
  } else {
    objc::send(next.get(), objc::sel<"removeObject:">(), userName);  // every entry equal to it
  }
  return next;
}

void addSwitchRow(id self) {
  const auto settings = VelmuteConfig::sharedConfig().settings();
  if (!settings->memberStageOn) {
    return;
  }
  const host::ContactSettingViewController page{self};
  id userName = personShown(page);
  if (userName == nullptr) {
    return;
  }
  const host::WCTableViewManager table = page.m_tableViewInfo();
  const host::WCTableViewSectionManager section = table.getSectionAt(kSwitchSection);
  if (section.raw == nullptr) {
    return;
  }
  std::string buffer;
  const bool listed = settings->memberList->contains(objc::utf8Into(userName, buffer).value_or(std::string_view{}));
  section.addCell(host::WCTableViewCellManager::switchCell(objc::sel<"addUserForFiltList:">(), self,
                                                           objc::str<"屏蔽此人消息">(), listed));
  table.getTableView().reloadData();
}

void storeSwitch(id self, id sender) {
  const host::UISwitch control{sender};
  if (!control.answersIsOn()) {
    return;
  }
  id userName = personShown(host::ContactSettingViewController{self});
  if (userName == nullptr) {
    return;
  }
  VelmuteConfig& config = VelmuteConfig::sharedConfig();
  const objc::StrongRef current = config.filtRoomUserListArr();
  const objc::StrongRef next = memberListWith(current.get(), userName, control.isOn());
  config.setFiltRoomUserListArr(next.get());
}

}  // namespace

void contactPageReloadTableView(id self, SEL /*cmd*/) {
  objc::callPrevious<&contactPageReloadTableView>(self);
  (void)failOpen("-[ContactSettingViewController reloadTableView]", [&] { addSwitchRow(self); });
}

void addUserForFiltList(id self, SEL /*cmd*/, id sender) {
  // The list is built aside and stored in one step: a fault on the way stores nothing.
  (void)failOpen("-[ContactSettingViewController addUserForFiltList:]", [&] { storeSwitch(self, sender); });
}

}  // namespace velmute
