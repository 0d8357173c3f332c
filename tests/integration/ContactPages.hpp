// A contact's page as the contact-page tests meet it: the host's pages as drawn, with the
// rows our switches add; the page opened for a contact; a switch's action sent as a page
// left showing an old state would send it; and the lists a fresh run of the host reads.
#pragma once

#include <string>
#include <vector>

#include "objc/Runtime.hpp"

namespace sim {

using Names = std::vector<std::string>;

// Our switches' titles, and the keys of the lists they rewrite.
inline constexpr const char* kMemberTitle = "屏蔽此人消息";
inline constexpr const char* kUserTitle = "屏蔽此人私聊";
inline constexpr const char* kRoomTitle = "屏蔽此群消息";
inline constexpr const char* kMemberKey = "filtRoomUserListArrKey";
inline constexpr const char* kUserKey = "filtUserListArrKey";
inline constexpr const char* kRoomKey = "filtRoomListArrKey";

// A person's page as the host draws it; `ours` is what we add to its first section (our
// rows, "" for none): where a switch of `ours` is on and it holds no timed row, the timed
// row for ever follows them.
[[nodiscard]] std::string personPage(const std::string& ours);
// A group chat's page, titled by the chat's display name `name` ("" for none).
[[nodiscard]] std::string groupPage(const std::string& name, const std::string& ours);
// The timed row as drawn, showing `left`.
[[nodiscard]] std::string timedRow(const std::string& left);
// A switch row as drawn.
[[nodiscard]] std::string switchRow(const char* title, bool on);

// A fresh UI with the page of a new contact `userName` (a group chat when it ends in
// "@chatroom") pushed over it.
void openContact(const char* userName, const char* nickName = nullptr);

// Sends `action` to the top page with a switch that reads `on`.
void sendSwitchAction(SEL action, bool on);
// A new autoreleased control whose isOn raises, as a foreign control may.
[[nodiscard]] id raisingSwitch();

// The list under `key` as a fresh run of the host reads it (storedList's form).
[[nodiscard]] Names listOfAFreshRun(const char* key);

}  // namespace sim
