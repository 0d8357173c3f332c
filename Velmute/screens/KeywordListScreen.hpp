// The keyword list screen, VelmuteKeywordViewController: a class of ours on the platform's
// UIViewController, opened from the settings screen's row "已屏蔽关键词". It lists the
// keywords, adds one through an alert with a text field and removes one through an alert
// offered by a tap on its row; every change is stored at once.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// The screen's class as the library made it (once); nil while the process lacks
// UIViewController or another party owns the name.
Class keywordListScreenClass() noexcept;

// The settings screen's action for the row "已屏蔽关键词": pushes a fresh keyword screen.
void settingKeywordListController(id self, SEL cmd);

}  // namespace velmute
