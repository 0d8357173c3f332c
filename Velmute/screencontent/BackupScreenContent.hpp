// The settings screen's backup section and the texts of its alerts, as plain data: export
// to the pasteboard, import from it (refused with a reason, or offered as merge or replace).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Velmute/core/SettingsBackup.hpp"
#include "Velmute/screencontent/SettingsScreenContent.hpp"

namespace velmute::screen {

// After the keyword section, before the counts.
[[nodiscard]] Section backupSection();

namespace backup {

inline constexpr std::string_view kHeader = "备份与恢复";
inline constexpr std::string_view kFooter =
    "备份是一段文字，含开关、名单和关键词，可粘贴到别处保存；导入时先显示备份中有什么，再选择合并或替换";
inline constexpr std::string_view kExportRow = "导出到剪贴板";
inline constexpr std::string_view kImportRow = "从剪贴板导入";

inline constexpr std::string_view kOk = "好";

// The alert after an export.
inline constexpr std::string_view kExportedTitle = "备份已放到剪贴板";
// "已导出 3 个群、2 位好友、5 位群成员、4 个关键词".
[[nodiscard]] std::string exportedMessage(const SettingsBackup& exported);
// The alert when nothing could be exported, with the reason as its message.
inline constexpr std::string_view kExportRefusedTitle = "无法导出";
inline constexpr std::string_view kNotWritten = "无法生成备份的文字";

// The alert when the pasteboard holds no backup to take, with the reason as its message.
inline constexpr std::string_view kImportRefusedTitle = "无法导入";
// A list the store could not read: an export would miss it, an import write over it.
[[nodiscard]] std::string unreadableExport(std::string_view listTitle);
[[nodiscard]] std::string unreadableImport(std::string_view listTitle);

// The alert that shows what a backup holds and asks what to do with it.
inline constexpr std::string_view kImportTitle = "从剪贴板导入";
[[nodiscard]] std::string importMessage(const SettingsBackup& backup);
inline constexpr std::string_view kMerge = "合并";
inline constexpr std::string_view kReplace = "替换";
inline constexpr std::string_view kCancel = "取消";

// "3 个群、2 位好友、5 位群成员、4 个关键词".
[[nodiscard]] std::string contentsText(const SettingsBackup& backup);

}  // namespace backup
}  // namespace velmute::screen
