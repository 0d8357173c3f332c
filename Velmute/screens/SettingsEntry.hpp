// The entry to the settings screen on the host's settings page: one row, "消息屏蔽", whose
// tap pushes a fresh settings screen.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// The section of the page that receives the row: the host's second one, among its own
// settings rows (the first holds the account alone).
inline constexpr objc::NSInteger kEntrySection = 1;

// Replaces -[NewSettingViewController willAppear]: runs the host's implementation, then adds
// the row to the page's table model and reloads its table view.
void settingsPageWillAppear(id self, SEL cmd);

// Added as -[NewSettingViewController velmuteSettingController], the row's action.
void openSettingsScreen(id self, SEL cmd);

}  // namespace velmute
