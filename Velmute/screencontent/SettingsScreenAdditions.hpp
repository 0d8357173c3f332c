// What the settings screen shows after its three sections: the keyword stage's switch and
// list row, how many messages each stage that is on dropped since the host app started,
// and, while a change is unsaved, a line that says so. Plain data, as SettingsScreenContent.hpp builds the three.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"
#include "Velmute/core/DropCounts.hpp"
#include "Velmute/screencontent/SettingsScreenContent.hpp"

namespace velmute::screen {

// "n 个" for n keywords, "未设置" for none.
[[nodiscard]] std::string keywordRightValue(std::size_t keywords);
// "n 条".
[[nodiscard]] std::string droppedRightValue(std::uint64_t messages);

[[nodiscard]] Section keywordSection(const BlockingSettings& settings);
// One row per stage that is on, in the order 群聊, 私聊, 群成员, 关键词.
[[nodiscard]] Section filtCountSection(const BlockingSettings& settings, const DropCounts& counts);

// The last section, only while a change is not known to be stored: one line saying so.
inline constexpr std::string_view kUnsavedLine =
    "有更改未能保存，重启微信后将失效；再次更改设置或重新打开本页时会重试保存";
[[nodiscard]] Section unsavedSection();

}  // namespace velmute::screen
