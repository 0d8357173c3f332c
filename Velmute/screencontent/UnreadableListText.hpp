// What the screens say of a stored list the store could not read (it raised when read):
// where the user would change it, an alert says it cannot be read and nothing is stored,
// so the stored list is never written over.
#pragma once

#include <string_view>

namespace velmute::unreadable {

// The alert's titles, one for each list, then its message and its one button.
inline constexpr std::string_view kRoomListTitle = "无法读取已屏蔽群列表";
inline constexpr std::string_view kUserListTitle = "无法读取已屏蔽用户列表";
inline constexpr std::string_view kKeywordListTitle = "无法读取已屏蔽关键词";
inline constexpr std::string_view kMessage = "已保存的列表无法读取。为免将其覆盖，这里不作任何更改。";
inline constexpr std::string_view kOk = "好";

// The keyword screen's last line while its list cannot be read.
inline constexpr std::string_view kKeywordScreenLine = "已保存的关键词无法读取，为免将其覆盖，不能在此添加或移除关键词";

}  // namespace velmute::unreadable
