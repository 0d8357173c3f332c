#include "integration/MemberProfiles.hpp"

#include <vector>

#include "sim_device.h"

namespace sim {

bool storeMemberProfile(const std::string& name) {
  const std::string prefix = "members-";
  if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 3 || name[prefix.size() + 1] != '-') {
    return false;
  }
  sim_defaults_set_bool("isFileEnbaleKey", name[prefix.size()] == '1' ? 1 : 0);
  const std::string names = name.substr(prefix.size() + 2);
  if (names == "absent") {
    return true;
  }
  std::vector<std::string> members;
  for (std::size_t at = 0; at <= names.size();) {
    const std::size_t end = std::min(names.find('+', at), names.size());
    members.push_back(names.substr(at, end - at));
    at = end + 1;
  }
  std::vector<const char*> texts;
  texts.reserve(members.size());
  for (const std::string& m : members) {
    texts.push_back(m.c_str());
  }
  sim_defaults_set_string_array("filtRoomUserListArrKey", texts.data(), texts.size());
  return true;
}

}  // namespace sim
