#include "StoredLists.hpp"

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

velmute::VelmuteConfig& config() { return velmute::VelmuteConfig::sharedConfig(); }

void storeAll(id member, id room, id user) {
  config().setFiltRoomUserListArr(member);
  config().setFiltRoomListArr(room);
  config().setFiltUserListArr(user);
}

}  // namespace

StoredLists::StoredLists(const Lists& lists) {
  const objc::AutoreleasePool pool;
  storeAll(lists.memberArray.get(), lists.roomArray.get(), lists.userArray.get());
}

StoredLists::~StoredLists() {
  const objc::AutoreleasePool pool;
  const objc::StrongRef none = objc::makeMutableArray(0);
  storeAll(none.get(), none.get(), none.get());
  for (id key :
       {velmute::keys::filtRoomUserListArr(), velmute::keys::filtRoomListArr(), velmute::keys::filtUserListArr()}) {
    objc::send(objc::standardUserDefaults(), objc::sel<"removeObjectForKey:">(), key);
  }
  objc::defaultsSynchronize();
}

}  // namespace bench
