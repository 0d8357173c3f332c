/*
 * Stores the switches and lists of the profile "keywords" in the simulated defaults, over whatever
 * they hold, so the caller clears them first.
 */
#include "integration/KeywordProfiles.hpp"

#include <iterator>

#include "integration/SimHost.hpp"
#include "sim_device.h"

namespace sim {

bool storeKeywordProfile(const std::string& name) {
  // False lets the caller go on to its other profiles, so nothing is written before this check.
  if (name != "keywords") {
    return false;
  }
  for (const char* key : {"isFileEnbaleKey", "isOpenFiltTipsKey", "isRoomFiltEnbaleKey", "isUserFiltEnbaleKey",
                          "VelmuteKeywordBlocking"}) {
    sim_defaults_set_bool(key, 1);
  }
  const char* members[] = {kBlockedMember};
  const char* rooms[] = {kBlockedRoom};
  const char* users[] = {kBlockedUser};
  // The literal counts must follow the arrays' lengths.
  sim_defaults_set_string_array("filtRoomUserListArrKey", members, 1);
  sim_defaults_set_string_array("filtRoomListArrKey", rooms, 1);
  sim_defaults_set_string_array("filtUserListArrKey", users, 1);
  sim_defaults_set_string_array("VelmuteKeywordList", kKeywords, std::size(kKeywords));
  return true;
}

}  // namespace sim
