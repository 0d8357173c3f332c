// The user-defaults keys: the persisted format, read back from earlier runs. The odd
// spellings ("Enbale", "File") are part of that format and must not be corrected.
#pragma once

#include "objc/Foundation.hpp"

namespace velmute::keys {

inline id isFiltEnbale() { return objc::str<"isFileEnbaleKey">(); }
inline id isOpenFiltTips() { return objc::str<"isOpenFiltTipsKey">(); }
inline id filtRoomUserListArr() { return objc::str<"filtRoomUserListArrKey">(); }
inline id isRoomFiltEnbale() { return objc::str<"isRoomFiltEnbaleKey">(); }
inline id filtRoomListArr() { return objc::str<"filtRoomListArrKey">(); }
inline id isUserFiltEnbale() { return objc::str<"isUserFiltEnbaleKey">(); }
inline id filtUserListArr() { return objc::str<"filtUserListArrKey">(); }
// Ours, beyond the seven: written only once the user changes them.
inline id keywordBlocking() { return objc::str<"VelmuteKeywordBlocking">(); }
inline id keywordList() { return objc::str<"VelmuteKeywordList">(); }

}  // namespace velmute::keys
