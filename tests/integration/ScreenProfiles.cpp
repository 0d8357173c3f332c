#include "integration/ScreenProfiles.hpp"

#include <cstdio>
#include <vector>

#include "objc/Foundation.hpp"
#include "sim_device.h"
#include "support/Foundation.hpp"

namespace sim {

std::string ScreenProfile::name() const {
  char text[96];
  // Member and room blocking on, 3 rooms, 2 users and junk give "screen-1010-3-2-junk". Two counts
  // of 20 digits still fit the buffer.
  std::snprintf(text, sizeof text, "screen-%d%d%d%d-%zu-%zu%s", memberOn, tipsOn, roomOn, userOn, rooms, users,
                junk ? "-junk" : "");
  return text;
}

namespace {

void storeList(const char* key, const char* prefix, const char* suffix, std::size_t n, bool junk) {
  // Room for the n names and the two junk entries, which go at either end: n = 2 gives 7, room0,
  // room1 and an empty dictionary. With n = 0 and no junk an empty array is stored, not left
  // absent.
  objc::StrongRef list = objc::makeMutableArray(n + 2);
  if (junk) {
    objc::append(list.get(), objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 7));
  }
  for (std::size_t i = 0; i < n; ++i) {
    objc::append(list.get(), objc::makeString(prefix + std::to_string(i) + suffix));
  }
  if (junk) {
    objc::append(list.get(), objc::send<id>(objc::cls<"NSDictionary">(), objc::sel<"dictionary">()));
  }
  objc::defaultsSetObject(objc::makeString(key), list.get());
  objc::defaultsSynchronize();
}

}  // namespace

bool storeScreenProfile(const std::string& name) {
  if (name == "screen-unsorted") {
    // Every switch off; each list as a user may have built it over time: an entry the
    // contact service does not know first, then a known one twice around another.
    objc::defaultsSetObject(
        objc::makeString("filtRoomListArrKey"),
        testing_support::stringArray({"room1@chatroom", "room2@chatroom", "room0@chatroom", "room2@chatroom"}));
    objc::defaultsSetObject(objc::makeString("filtUserListArrKey"),
                            testing_support::stringArray({"user1", "user2", "user0", "user2"}));
    objc::defaultsSynchronize();
    return true;
  }
  if (name == "screen-picker-order") {
    // Every switch off; on each list an entry the contact service does not know, then a
    // known one whose user name sorts after another known contact's.
    objc::defaultsSetObject(objc::makeString("filtRoomListArrKey"),
                            testing_support::stringArray({"room1@chatroom", "room5@chatroom"}));
    objc::defaultsSetObject(objc::makeString("filtUserListArrKey"), testing_support::stringArray({"user1", "user2"}));
    objc::defaultsSynchronize();
    return true;
  }
  ScreenProfile p;
  int f = 0;
  int t = 0;
  int r = 0;
  int u = 0;
  char junk[8] = {};
  if (std::sscanf(name.c_str(), "screen-%1d%1d%1d%1d-%zu-%zu-%7s", &f, &t, &r, &u, &p.rooms, &p.users, junk) < 6) {
    return false;
  }
  p.junk = std::string(junk) == "junk";
  sim_defaults_set_bool("isFileEnbaleKey", f);
  sim_defaults_set_bool("isOpenFiltTipsKey", t);
  sim_defaults_set_bool("isRoomFiltEnbaleKey", r);
  sim_defaults_set_bool("isUserFiltEnbaleKey", u);
  storeList("filtRoomListArrKey", "room", "@chatroom", p.rooms, p.junk);
  storeList("filtUserListArrKey", "user", "", p.users, p.junk);
  return true;
}

}  // namespace sim
