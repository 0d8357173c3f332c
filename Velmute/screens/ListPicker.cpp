#include "Velmute/screens/ListPicker.hpp"

#include <string_view>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screencontent/UnreadableListText.hpp"
#include "Velmute/screens/ScreenMethod.hpp"
#include "Velmute/screens/UnreadableListAlert.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "host/ContactPicker.hpp"
#include "host/Services.hpp"
#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"
#include "objc/InstanceVariables.hpp"

namespace velmute {
namespace {

struct ListChoice {
  std::int64_t kind;
  int scene;
  objc::StrongRef (VelmuteConfig::*current)() const;
  void (VelmuteConfig::*store)(id);
  VelmuteConfig::List stored;
  std::string_view unreadableTitle;
};

constexpr ListChoice kRoomList{kPickerKindRoomList,         host::kPickerSceneGroupChats, &VelmuteConfig::roomArray,
                               &VelmuteConfig::setRoomList, VelmuteConfig::List::Room,    unreadable::kRoomListTitle};
constexpr ListChoice kUserList{kPickerKindUserList,         host::kPickerSceneFriends, &VelmuteConfig::userArray,
                               &VelmuteConfig::setUserList, VelmuteConfig::List::User, unreadable::kUserListTitle};

[[nodiscard]] const ListChoice* choiceOfKind(std::int64_t kind) noexcept {
  if (kind == kRoomList.kind) {
    return &kRoomList;
  }
  if (kind == kUserList.kind) {
    return &kUserList;
  }
  return nullptr;
}

[[nodiscard]] bool isUserName(id object) {
  return objc::isString(object) && objc::send<objc::NSUInteger>(object, objc::sel<"length">()) > 0;
}

// The screen's contact service, fetched when its view loaded; the live one if it has none.
[[nodiscard]] host::CContactMgr contactServiceOf(id screen) {
  id service = objc::ivarGet<"conontact", id>(screen);
  return {service != nullptr ? service : host::liveService(host::CContactMgr::klass())};
}

// What the picker opens with: its selection, the list's entries it can show chosen, as the
// host keeps them (user name -> the host's contact record); and the entries it cannot be
// given (no record in the contact service, a record naming someone else, no user name),
// kept aside as a set and kept in the list on return: the user could not see them, so
// could not untick them.
struct OpeningSelection {
  objc::StrongRef selection;
  objc::StrongRef keptAside;
};

[[nodiscard]] OpeningSelection selectionOf(id list, host::CContactMgr contacts) {
  const objc::NSUInteger n = objc::isArray(list) ? objc::count(list) : 0;
  OpeningSelection opening{
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(objc::cls<"NSMutableDictionary">(), objc::sel<"alloc">()),
                                            objc::sel<"initWithCapacity:">(), n)),
      objc::makeMutableSet(0)};
  if (n == 0) {
    return opening;
  }
  objc::forEach(list, [&](id entry) {
    id contact = isUserName(entry) ? contacts.getContactForSearchByName(entry).raw : nullptr;
    if (contact != nullptr && objc::isEqual(host::Contact{contact}.m_nsUsrName(), entry)) {
      objc::send(opening.selection.get(), objc::sel<"setObject:forKey:">(), contact, entry);
    } else {
      objc::insert(opening.keptAside.get(), entry);
    }
  });
  return opening;
}

void openPicker(id screen, const ListChoice& choice) {
  if (!host::MultiSelectContactsViewController::canOpen()) {
    return;
  }
  // A list the store could not read would open with nothing ticked and be stored over.
  if (VelmuteConfig::sharedConfig().isUnreadable(choice.stored)) {
    presentUnreadableList(screen, choice.unreadableTitle);
    return;
  }
  const objc::StrongRef list = (VelmuteConfig::sharedConfig().*choice.current)();
  const OpeningSelection opening = selectionOf(list.get(), contactServiceOf(screen));
  const objc::StrongRef picker = host::MultiSelectContactsViewController::make();
  const objc::StrongRef navigation = host::MMUINavigationController::make(picker.get());
  if (!picker || !navigation) {
    return;
  }
  const host::MultiSelectContactsViewController shown{picker.get()};
  shown.setM_scene(choice.scene);
  shown.setM_dicMultiSelect(opening.selection.get());
  shown.setM_delegate(screen);
  // Only now is a picker of ours about to be open.
  objc::ivarSet<kOpenedListIvar, id>(screen, list.get());
  objc::ivarSet<kKeptAsideIvar, id>(screen, opening.keptAside.get());
  objc::send(screen, objc::sel<"setType:">(), choice.kind);
  host::UIViewController{screen}.presentViewController(navigation.get(), true);
}

// The list the picker's choice makes: the chosen user names in the order the picker reports
// them, once each; then the opened list's entries that were kept aside (the picker could not
// be given them, so the user could not untick them), in their list order and as often as they
// were there, unless chosen as well. A chosen contact without a user name is left out.
[[nodiscard]] objc::StrongRef chosenList(id contacts, id opened, id keptAside) {
  objc::StrongRef names = objc::makeMutableArray(objc::count(contacts) + objc::count(opened));
  const objc::StrongRef chosen = objc::makeMutableSet(objc::count(contacts));
  objc::forEach(contacts, [&](id contact) {
    id name = host::Contact{contact}.m_nsUsrName();
    if (isUserName(name) && !objc::contains(chosen.get(), name)) {
      objc::insert(chosen.get(), name);
      objc::append(names.get(), name);
    }
  });
  objc::forEach(opened, [&](id entry) {
    if (objc::contains(keptAside, entry) && !objc::contains(chosen.get(), entry)) {
      objc::append(names.get(), entry);
    }
  });
  return names;
}

void forgetOpening(id screen) {
  objc::ivarSet<kOpenedListIvar, id>(screen, nullptr);
  objc::ivarSet<kKeptAsideIvar, id>(screen, nullptr);
}

// Closes the picker the screen presents; a screen presenting nothing is left alone, since
// dismissing from it would close the screen's own presentation.
void dismissPicker(id screen) {
  const host::UIViewController presenter{screen};
  if (presenter.presentedViewController() != nullptr) {
    presenter.dismissViewController(true);
  }
}

}  // namespace

void settingRoomListController(id self, SEL /*cmd*/) { openPicker(self, kRoomList); }

void settingUserListController(id self, SEL /*cmd*/) { openPicker(self, kUserList); }

void onMultiSelectContactReturnForSns(id self, SEL /*cmd*/, id contacts) {
  const ListChoice* choice = choiceOfKind(objc::send<std::int64_t>(self, objc::sel<"type">()));
  if (choice == nullptr) {
    return;  // no picker of ours is open
  }
  // Nil is a choice of nobody; anything else that is no array says nothing about the list.
  // A record that faults while its name is read stores nothing, and the picker still closes.
  if (contacts == nullptr || objc::isArray(contacts)) {
    (void)failOpen(screenEntryPoint<"onMultiSelectContactReturnForSns:">(), [&] {
      const objc::StrongRef names =
          chosenList(contacts, objc::ivarGet<kOpenedListIvar, id>(self), objc::ivarGet<kKeptAsideIvar, id>(self));
      (VelmuteConfig::sharedConfig().*choice->store)(names.get());
    });
  }
  forgetOpening(self);
  dismissPicker(self);
  objc::send(self, objc::sel<"reloadTableViewData">());
}

void onMultiSelectContactCancelForSns(id self, SEL /*cmd*/) {
  forgetOpening(self);
  dismissPicker(self);
}

}  // namespace velmute
