#include "StoredLists.hpp"

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

velmute::VelmuteConfig& config() { return velmute::VelmuteConfig::sharedConfig(); }

void store(ListKind kind, id array) {
  switch (kind) {
    case ListKind::Member:
      config().setMemberList(array);
      break;
    case ListKind::Room:
      config().setRoomList(array);
      break;
    case ListKind::User:
      config().setUserList(array);
      break;
  }
}

id arrayOf(const Lists& lists, ListKind kind) {
  switch (kind) {
    case ListKind::Member:
      return lists.memberArray.get();
    case ListKind::Room:
      return lists.roomArray.get();
    case ListKind::User:
      return lists.userArray.get();
  }
  // Reached only by a value outside the three enumerators.
  return nullptr;
}

}  // namespace

StoredLists::StoredLists(const Lists& lists, std::initializer_list<ListKind> kinds) {
  const objc::AutoreleasePool pool;
  for (const ListKind kind : kinds) {
    store(kind, arrayOf(lists, kind));
  }
}

StoredLists::~StoredLists() {
  const objc::AutoreleasePool pool;
  const objc::StrongRef none = objc::makeMutableArray(0);
  for (const ListKind kind : {ListKind::Member, ListKind::Room, ListKind::User}) {
    store(kind, none.get());
  }
  for (id key : {velmute::keys::memberList(), velmute::keys::roomList(), velmute::keys::userList()}) {
    objc::send(objc::standardUserDefaults(), objc::sel<"removeObjectForKey:">(), key);
  }
  objc::defaultsSynchronize();
}

}  // namespace bench
