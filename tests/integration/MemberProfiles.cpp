/*
 * Turns a profile name into stored user defaults. The prefix picks one of two parsers, the rest of
 * the name gives the switches and lists, and both parsers write their lists through the same
 * helper. A name of the wrong shape is turned down before the first write, so a false return
 * leaves the defaults as they were.
 */
#include "integration/MemberProfiles.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "sim_device.h"

namespace sim {
namespace {

// The parts of `text` between each `separator`.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  // `<=` lets a last empty part through: "a+" gives "a" and "", and an empty text gives one empty
  // part.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

void storeList(const char* key, const std::string& names) {
  if (names == "absent") {
    return;
  }
  const std::vector<std::string> entries = split(names, '+');
  std::vector<const char*> texts;
  texts.reserve(entries.size());
  for (const std::string& entry : entries) {
    // These pointers reach into `entries`, which must stay unchanged until the call below returns.
    texts.push_back(entry.c_str());
  }
  sim_defaults_set_string_array(key, texts.data(), texts.size());
}

bool storeMembers(const std::string& rest) {
  if (rest.size() < 3 || rest[1] != '-') {
    return false;
  }
  sim_defaults_set_bool("isFileEnbaleKey", rest[0] == '1' ? 1 : 0);
  storeList("filtRoomUserListArrKey", rest.substr(2));
  return true;
}

bool storePages(const std::string& rest) {
  const std::vector<std::string> parts = split(rest, '-');
  // "101-a+b-absent-c" turns member and room blocking on and private blocking off, stores members
  // a and b and room c, and leaves the user list alone. A "-" inside a name would change the
  // number of parts.
  if (parts.size() != 4 || parts[0].size() != 3) {
    return false;
  }
  constexpr std::array switches{"isFileEnbaleKey", "isUserFiltEnbaleKey", "isRoomFiltEnbaleKey"};
  constexpr std::array lists{"filtRoomUserListArrKey", "filtUserListArrKey", "filtRoomListArrKey"};
  for (std::size_t i = 0; i < switches.size(); ++i) {
    sim_defaults_set_bool(switches[i], parts[0][i] == '1' ? 1 : 0);
    storeList(lists[i], parts[i + 1]);
  }
  return true;
}

}  // namespace

bool storeMemberProfile(const std::string& name) {
  for (const auto& [prefix, store] :
       {std::pair{std::string("members-"), &storeMembers}, std::pair{std::string("pages-"), &storePages}}) {
    if (name.rfind(prefix, 0) == 0) {
      return store(name.substr(prefix.size()));
    }
  }
  return false;
}

}  // namespace sim
