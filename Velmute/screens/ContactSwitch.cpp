#include "Velmute/screens/ContactSwitch.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"
#include "Velmute/core/UserNameList.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screencontent/TimedBlockContent.hpp"
#include "Velmute/screens/DurationSheet.hpp"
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
  ExpiryKind expiry;            // where its entries' deadlines are kept
};

constexpr ListSwitch kMemberSwitch{PageOf::Person,
                                   &BlockingSettings::memberStageOn,
                                   &BlockingSettings::memberList,
                                   &VelmuteConfig::memberArray,
                                   &VelmuteConfig::setMemberList,
                                   &objc::str<"屏蔽此人消息">,
                                   &objc::sel<"addUserForFiltList:">,
                                   "-[ContactSettingViewController addUserForFiltList:]",
                                   ExpiryKind::Members};
constexpr ListSwitch kUserSwitch{PageOf::Person,
                                 &BlockingSettings::privateStageOn,
                                 &BlockingSettings::userList,
                                 &VelmuteConfig::userArray,
                                 &VelmuteConfig::setUserList,
                                 &objc::str<"屏蔽此人私聊">,
                                 &objc::sel<"addUserForUserFiltList:">,
                                 "-[ContactSettingViewController addUserForUserFiltList:]",
                                 ExpiryKind::Users};
constexpr ListSwitch kRoomSwitch{PageOf::GroupChat,
                                 &BlockingSettings::roomStageOn,
                                 &BlockingSettings::roomList,
                                 &VelmuteConfig::roomArray,
                                 &VelmuteConfig::setRoomList,
                                 &objc::str<"屏蔽此群消息">,
                                 &objc::sel<"addRoomForRoomFiltList:">,
                                 "-[ContactSettingViewController addRoomForRoomFiltList:]",
                                 ExpiryKind::Rooms};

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

// The switches that show on the page, from `settings`.
[[nodiscard]] bool switchShows(const BlockingSettings& settings, const ListSwitch& s, const PageShown& shown) {
  return s.page == shown.page && settings.*(s.stageOn);
}

// Whether the page shows the timed row: at least one of its switches shows and is on.
[[nodiscard]] bool showsTimedRow(const BlockingSettings& settings, const PageShown& shown) {
  return std::any_of(kSwitches.begin(), kSwitches.end(), [&](const ListSwitch* s) {
    return switchShows(settings, *s, shown) && (settings.*(s->list))->contains(shown.text);
  });
}

// What is left of the page's block: for ever when a list holding it has no deadline, else
// the latest deadline.
[[nodiscard]] std::string timeLeft(const BlockingSettings& settings, const PageShown& shown) {
  std::optional<Deadline> latest;
  for (const ListSwitch* s : kSwitches) {
    if (!switchShows(settings, *s, shown) || !(settings.*(s->list))->contains(shown.text)) {
      continue;
    }
    const std::optional<Deadline> deadline = settings.expiry->of(s->expiry).deadlineOf(shown.text);
    if (!deadline) {
      return timed::remainingText(std::nullopt, secondsNow());
    }
    latest = latest ? std::max(*latest, *deadline) : *deadline;
  }
  return timed::remainingText(latest, secondsNow());
}

// What the timed row reads, nothing where the page shows none.
[[nodiscard]] std::optional<std::string> timedRowText(const BlockingSettings& settings, const PageShown& shown) {
  if (!showsTimedRow(settings, shown)) {
    return std::nullopt;
  }
  return timeLeft(settings, shown);
}

// Shows the page again from the store: its rows made afresh, ours with them.
void rebuildPage(id self) {
  const host::ContactSettingViewController page{self};
  page.m_tableViewInfo().clearAllSection();
  objc::send(self, objc::sel<"reloadTableView">());
}

// A page that keeps its rows between reloads still holds ours from the last one, showing
// what was stored then (a block that has ended since, a stage turned off elsewhere): it is
// built again, the host's rows as the host makes them and ours from what is stored now.
// Once a reload: a host that hands back the kept rows after its sections were cleared is
// left showing them, never given a second copy.
void rebuildKeptPage(id self) {
  static bool rebuilding = false;  // the UI runs on the main thread only
  if (rebuilding) {
    return;
  }
  struct Rebuilding {
    Rebuilding() { rebuilding = true; }
    ~Rebuilding() { rebuilding = false; }
    Rebuilding(const Rebuilding&) = delete;
    Rebuilding(Rebuilding&&) = delete;
    Rebuilding& operator=(const Rebuilding&) = delete;
    Rebuilding& operator=(Rebuilding&&) = delete;
  } const guard;
  rebuildPage(self);
}

void addSwitchRows(id self) {
  const host::ContactSettingViewController page{self};
  const host::WCTableViewManager table = page.m_tableViewInfo();
  const host::WCTableViewSectionManager section = table.getSectionAt(kSwitchSection);
  if (section.raw == nullptr) {
    return;
  }
  // Whatever the settings say now, even that none of ours shows any more.
  if (holdsRowOfOurs(section)) {
    rebuildKeptPage(self);
    return;
  }
  // A page shows no block whose deadline has come.
  VelmuteConfig::sharedConfig().removeDueEntries();
  const auto settings = VelmuteConfig::sharedConfig().settings();
  const auto shows = [&](const ListSwitch* s) { return (*settings).*(s->stageOn); };
  if (std::none_of(kSwitches.begin(), kSwitches.end(), shows)) {
    return;
  }
  const PageShown shown = pageShown(page);
  if (shown.userName == nullptr) {
    return;
  }
  const auto onThisPage = [&](const ListSwitch* s) { return switchShows(*settings, *s, shown); };
  if (std::none_of(kSwitches.begin(), kSwitches.end(), onThisPage)) {
    return;
  }
  for (const ListSwitch* s : kSwitches) {
    if (onThisPage(s)) {
      const bool listed = ((*settings).*(s->list))->contains(shown.text);
      addRowOfOurs(section, host::WCTableViewCellManager::switchCell(s->action(), self, s->title(), listed));
    }
  }
  if (showsTimedRow(*settings, shown)) {
    addRowOfOurs(section, host::WCTableViewCellManager::disclosureCell(objc::sel<"velmuteTimedBlock">(), self,
                                                                       objc::makeString(timed::kRow),
                                                                       objc::makeString(timeLeft(*settings, shown))));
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
  const std::optional<std::string> timedRowBefore = timedRowText(*config.settings(), shown);
  const objc::StrongRef current = (config.*(flipped.stored))();
  const objc::StrongRef next = listWith(current.get(), shown.userName, control.isOn());
  (config.*(flipped.store))(next.get());
  // The switch shows its new state itself; the timed row comes with the first switch on,
  // goes with the last one off, and reads anew when the lists that hold the name change
  // how long the block lasts (a list without a deadline makes it for ever).
  if (timedRowText(*config.settings(), shown) != timedRowBefore) {
    rebuildPage(self);
  }
}

void durationChosen(id page, id /*entry*/, std::optional<Deadline> deadline) {
  const PageShown shown = pageShown(host::ContactSettingViewController{page});
  if (shown.userName == nullptr) {
    return;
  }
  VelmuteConfig::sharedConfig().setNameDeadline(shown.text, deadline);
  rebuildPage(page);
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

void velmuteTimedBlock(id self, SEL /*cmd*/) {
  (void)failOpen("-[ContactSettingViewController velmuteTimedBlock]", [&] {
    const PageShown shown = pageShown(host::ContactSettingViewController{self});
    if (shown.userName != nullptr) {
      presentDurationSheet(self, shown.userName, &durationChosen);
    }
  });
}

}  // namespace velmute
