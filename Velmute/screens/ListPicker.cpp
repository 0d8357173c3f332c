#include "Velmute/screens/ListPicker.hpp"

#include "Velmute/settings/VelmuteConfig.hpp"
#include "Velmute/sync/ServiceCenter.hpp"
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
};

constexpr ListChoice kRoomList{kPickerKindRoomList, host::kPickerSceneGroupChats, &VelmuteConfig::filtRoomListArr,
                               &VelmuteConfig::setFiltRoomListArr};
constexpr ListChoice kUserList{kPickerKindUserList, host::kPickerSceneFriends, &VelmuteConfig::filtUserListArr,
                               &VelmuteConfig::setFiltUserListArr};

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
  id service = objc::ivarGet<id>(screen, "conontact");
  return {service != nullptr ? service : liveService(host::CContactMgr::klass())};
}

// The picker's selection with the list's entries chosen: user name -> contact record, as
// the picker keeps it. An entry the contact service has no record of (or whose record
// names someone else) is chosen with its user name as the value, which the return path
// reads back as that name, so tapping "完成" untouched keeps the list as it was.
[[nodiscard]] objc::StrongRef selectionOf(id list, host::CContactMgr contacts) {
  const objc::NSUInteger n = objc::isArray(list) ? objc::count(list) : 0;
  objc::StrongRef selection = objc::StrongRef::adopt(objc::send<id>(
      objc::send<id>(objc::cls<"NSMutableDictionary">(), objc::sel<"alloc">()), objc::sel<"initWithCapacity:">(), n));
  if (n == 0) {
    return selection;
  }
  objc::forEach(list, [&](id entry) {
    if (!isUserName(entry)) {
      return;
    }
    id contact = contacts.getContactForSearchByName(entry).raw;
    if (contact == nullptr || !objc::isEqual(host::Contact{contact}.m_nsUsrName(), entry)) {
      contact = entry;
    }
    objc::send(selection.get(), objc::sel<"setObject:forKey:">(), contact, entry);
  });
  return selection;
}

void openPicker(id screen, const ListChoice& choice) {
  if (!host::MultiSelectContactsViewController::canOpen()) {
    return;
  }
  const objc::StrongRef list = (VelmuteConfig::sharedConfig().*choice.current)();
  const objc::StrongRef selection = selectionOf(list.get(), contactServiceOf(screen));
  const objc::StrongRef picker = host::MultiSelectContactsViewController::make();
  const objc::StrongRef navigation = host::MMUINavigationController::make(picker.get());
  if (!picker || !navigation) {
    return;
  }
  const host::MultiSelectContactsViewController shown{picker.get()};
  shown.setM_scene(choice.scene);
  shown.setM_dicMultiSelect(selection.get());
  shown.setM_delegate(screen);
  // Only now is a picker of ours about to be open.
  objc::send(screen, objc::sel<"setType:">(), choice.kind);
  host::UIViewController{screen}.presentViewController(navigation.get(), true);
}

// The user names of the chosen contacts, in the order given; a contact without one is
// left out. An element that is itself a user name is one the selection was opened with.
[[nodiscard]] objc::StrongRef userNamesOf(id contacts) {
  objc::StrongRef names = objc::makeMutableArray(objc::count(contacts));
  objc::forEach(contacts, [&](id contact) {
    id name = objc::isString(contact) ? contact : host::Contact{contact}.m_nsUsrName();
    if (isUserName(name)) {
      objc::append(names.get(), name);
    }
  });
  return names;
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
  if (contacts == nullptr || objc::isArray(contacts)) {
    const objc::StrongRef names = userNamesOf(contacts);
    (VelmuteConfig::sharedConfig().*choice->store)(names.get());
  }
  dismissPicker(self);
  objc::send(self, objc::sel<"reloadTableViewData">());
}

void onMultiSelectContactCancelForSns(id self, SEL /*cmd*/) { dismissPicker(self); }

}  // namespace velmute
