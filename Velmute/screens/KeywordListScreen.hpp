// The keyword list screen, VelmuteKeywordViewController: a class of ours on the platform's
// UIViewController, opened from the settings screen's row "已屏蔽关键词". It lists the
// keywords, adds one through an alert with a text field and removes one through an alert
// offered by a tap on its row; every change is stored at once.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// Makes the screen's class and its rows' (once); run where the settings screen's class is
// made, which opens it. Logs one line when the screen's class cannot be made (its name is
// another party's, say).
void defineKeywordListScreen();

// The settings screen's action for the row "已屏蔽关键词": pushes a fresh keyword screen.
void settingKeywordListController(id self, SEL cmd);

}  // namespace velmute
