#include "integration/KeywordProfiles.hpp"

#include <iterator>

#include "integration/SimHost.hpp"
#include "sim_device.h"

namespace sim {

bool storeKeywordProfile(const std::string& name) {
  if (name != "keywords" && name != "keywords-unseen") {
    return false;
  }
  for (const char* key : {"isFileEnbaleKey", "isOpenFiltTipsKey", "isRoomFiltEnbaleKey", "isUserFiltEnbaleKey",
                          "VelmuteKeywordBlocking"}) {
    sim_defaults_set_bool(key, 1);
  }
  const char* members[] = {kBlockedMember};
  const char* rooms[] = {kBlockedRoom};
  const char* users[] = {kBlockedUser};
  sim_defaults_set_string_array("filtRoomUserListArrKey", members, 1);
  sim_defaults_set_string_array("filtRoomListArrKey", rooms, 1);
  sim_defaults_set_string_array("filtUserListArrKey", users, 1);
  if (name == "keywords") {
    sim_defaults_set_string_array("VelmuteKeywordList", kKeywords, std::size(kKeywords));
  } else {
    const std::string tooLong = tooLongKeyword();
    const char* unseen[] = {" ", "VIP", "\u200B", "\u202E", tooLong.c_str(), "\u2066\u2069"};
    sim_defaults_set_string_array("VelmuteKeywordList", unseen, std::size(unseen));
  }
  return true;
}

}  // namespace sim
