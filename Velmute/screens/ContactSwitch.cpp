#include "Velmute/screens/ContactSwitch.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"
#include "Velmute/core/UserNameList.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/RowOfOurs.hpp"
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

// Whose page a switch belongs on: the member and user lists hold people, the room list
// group chats.
enum class PageOf { Person, GroupChat };

// One switch: the page it is on, the stage it shows with, the list it edits (as a batch
// reads it, and through the store's getter and setter), its title and its action.
struct ListSwitch {
  PageOf page;
  bool BlockingSettings::*stageOn;
  UserNameListPtr BlockingSettings::*list;
  objc::StrongRef (VelmuteConfig::*stored)() const;
  void (VelmuteConfig::*store)(id);
  id (*title)();
  SEL (*action)() noexcept;
  std::string_view entryPoint;  // the action as the host knows it
};

constexpr ListSwitch kMemberSwitch{PageOf::Person,
                                   &BlockingSettings::memberStageOn,
                                   &BlockingSettings::memberList,
                                   &VelmuteConfig::memberArray,
                                   &VelmuteConfig::setMemberList,
                                   &objc::str<"屏蔽此人消息">,
                                   &objc::sel<"addUserForFiltList:">,
                                   "-[ContactSettingViewController addUserForFiltList:]"};
constexpr ListSwitch kUserSwitch{PageOf::Person,
                                 &BlockingSettings::privateStageOn,
                                 &BlockingSettings::userList,
                                 &VelmuteConfig::userArray,
                                 &VelmuteConfig::setUserList,
                                 &objc::str<"屏蔽此人私聊">,
                                 &objc::sel<"addUserForUserFiltList:">,
                                 "-[ContactSettingViewController addUserForUserFiltList:]"};
constexpr ListSwitch kRoomSwitch{PageOf::GroupChat,
                                 &BlockingSettings::roomStageOn,
                                 &BlockingSettings::roomList,
                                 &VelmuteConfig::roomArray,
                                 &VelmuteConfig::setRoomList,
                                 &objc::str<"屏蔽此群消息">,
                                 &objc::sel<"addRoomForRoomFiltList:">,
                                 "-[ContactSettingViewController addRoomForRoomFiltList:]"};

// In the order the rows are added: the member list's first, as it always was.
constexpr std::array<const ListSwitch*, 3> kSwitches{&kMemberSwitch, &kUserSwitch, &kRoomSwitch};

// The user name a page shows and whose page it is; no user name on a page without a
// usable one.
struct PageShown {
  id userName = nullptr;
  std::string text;  // whole, as every user name is compared
  PageOf page = PageOf::Person;
};

[[nodiscard]] PageShown pageShown(host::ContactSettingViewController page) {
  id userName = page.m_contact().m_nsUsrName();
  if (!objc::isString(userName)) {
    return {};
  }
  std::string buffer;
  // One with no UTF-8 form reads as none.
  const std::string_view text = objc::utf8Into(userName, buffer).value_or(std::string_view{});
  if (text.empty()) {
    return {};
  }
  return {userName, std::string(text), isGroupChat(text) ? PageOf::GroupChat : PageOf::Person};
}

// A new list from `current` (absent: empty) with `userName` on it once, or with every copy
// of it taken off.
[[nodiscard]] objc::StrongRef listWith(id current, id userName, bool listed) {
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

void addSwitchRows(id self) {
  const auto settings = VelmuteConfig::sharedConfig().settings();
  const auto shows = [&](const ListSwitch* s) { return (*settings).*(s->stageOn); };
  if (std::none_of(kSwitches.begin(), kSwitches.end(), shows)) {
    return;
  }
  const host::ContactSettingViewController page{self};
  const PageShown shown = pageShown(page);
  if (shown.userName == nullptr) {
    return;
  }
  const auto onThisPage = [&](const ListSwitch* s) { return s->page == shown.page && shows(s); };
  if (std::none_of(kSwitches.begin(), kSwitches.end(), onThisPage)) {
    return;
  }
  const host::WCTableViewManager table = page.m_tableViewInfo();
  const host::WCTableViewSectionManager section = table.getSectionAt(kSwitchSection);
  // A page that keeps its rows between reloads still shows ours.
  if (section.raw == nullptr || holdsRowOfOurs(section)) {
    return;
  }
  for (const ListSwitch* s : kSwitches) {
    if (onThisPage(s)) {
      const bool listed = ((*settings).*(s->list))->contains(shown.text);
      addRowOfOurs(section, host::WCTableViewCellManager::switchCell(s->action(), self, s->title(), listed));
    }
  }
  table.getTableView().reloadData();
}

void storeSwitch(const ListSwitch& flipped, id self, id sender) {
  const host::UISwitch control{sender};
  if (!control.answersIsOn()) {
    return;
  }
  const PageShown shown = pageShown(host::ContactSettingViewController{self});
  if (shown.userName == nullptr || shown.page != flipped.page) {
    return;
  }
  VelmuteConfig& config = VelmuteConfig::sharedConfig();
  const objc::StrongRef current = (config.*(flipped.stored))();
  const objc::StrongRef next = listWith(current.get(), shown.userName, control.isOn());
  (config.*(flipped.store))(next.get());
}

void switchFlipped(const ListSwitch& flipped, id self, id sender) {
  // The list is built aside and stored in one step: a fault on the way stores nothing.
  (void)failOpen(flipped.entryPoint, [&] { storeSwitch(flipped, self, sender); });
}

}  // namespace

void contactPageReloadTableView(id self, SEL /*cmd*/) {
  objc::callPrevious<&contactPageReloadTableView>(self);
  (void)failOpen("-[ContactSettingViewController reloadTableView]", [&] { addSwitchRows(self); });
}

void addUserForFiltList(id self, SEL /*cmd*/, id sender) { switchFlipped(kMemberSwitch, self, sender); }
void addUserForUserFiltList(id self, SEL /*cmd*/, id sender) { switchFlipped(kUserSwitch, self, sender); }
void addRoomForRoomFiltList(id self, SEL /*cmd*/, id sender) { switchFlipped(kRoomSwitch, self, sender); }

}  // namespace velmute
