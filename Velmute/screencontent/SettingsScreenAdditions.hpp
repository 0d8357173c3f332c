// What the settings screen shows after its three sections: the keyword stage's switch and
// list row, and the last section, how many messages each stage that is on dropped since the
// host app started. Plain data, as SettingsScreenContent.hpp builds the three.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace velmute::screen
