// The settings screen's backup section ("备份与恢复"): its rows export the settings to the
// pasteboard as one JSON document and import them from it. An import shows what the backup
// holds and offers a merge or a replace; text that is no backup of ours is refused with its
// reason, and nothing changes.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// -addBackupSection: appends the section to the settings screen's table.
void addBackupSection(id self, SEL cmd);
// -settingExportToPasteboard: the row "导出到剪贴板".
void settingExportToPasteboard(id self, SEL cmd);
// -settingImportFromPasteboard: the row "从剪贴板导入".
void settingImportFromPasteboard(id self, SEL cmd);

}  // namespace velmute
