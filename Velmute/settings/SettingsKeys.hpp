// The user-defaults keys: the persisted format, read back from earlier runs. The odd
// spellings ("Enbale", "File") are part of that format and must not be corrected; only
// the strings below hold them, named in code by what they store.
#pragma once

#include <array>

#include "objc/Foundation.hpp"

namespace velmute::keys {

inline id memberStage() { return objc::str<"isFileEnbaleKey">(); }
inline id notices() { return objc::str<"isOpenFiltTipsKey">(); }
inline id memberList() { return objc::str<"filtRoomUserListArrKey">(); }
inline id roomStage() { return objc::str<"isRoomFiltEnbaleKey">(); }
inline id roomList() { return objc::str<"filtRoomListArrKey">(); }
inline id privateStage() { return objc::str<"isUserFiltEnbaleKey">(); }
inline id userList() { return objc::str<"filtUserListArrKey">(); }
// Ours, beyond the seven: written only once the user changes them.
inline id keywordStage() { return objc::str<"VelmuteKeywordBlocking">(); }
inline id keywordList() { return objc::str<"VelmuteKeywordList">(); }
// The deadlines of timed blocks (StoredExpiry.hpp).
inline id blockExpiry() { return objc::str<"VelmuteBlockExpiry">(); }

// Every key above, once: the store keeps room for one write per key in this table, so a
// key added above is added here.
inline constexpr std::array kAll{&memberStage,  &notices,  &memberList,   &roomStage,   &roomList,
                                 &privateStage, &userList, &keywordStage, &keywordList, &blockExpiry};

}  // namespace velmute::keys
