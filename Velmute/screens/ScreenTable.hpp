// What the library's screens share: one grouped table of the host's table model, filling
// the main screen below the status bar and the navigation bar, on the host's settings
// background. TableScreen.hpp makes a screen's class from these.
#pragma once

#include <string_view>

#include "host/TableViews.hpp"
#include "objc/Runtime.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

// A new table model (+1) for `screen`, whose content the system must not move: the table
// sits below the bars by its own frame (placeBelowBars). Empty where the host has none.
[[nodiscard]] objc::StrongRef makeScreenTable(id screen);

// The table model a screen of ours keeps in its `tableViewManager`.
[[nodiscard]] host::WCTableViewManager tableOf(id screen);

void setScreenTitle(id screen, std::string_view title);

// Adds the screen's table view to its view.
void showTable(id screen);

// Pushes a new screen of `screenClass` onto the navigation stack `from` is in; nothing
// where the class is nil (another party owns its name, say).
void pushNewScreen(id from, Class screenClass);

// Places the table model's table fully visible below the bars, on the host's settings
// background. A host without UiUtil or WCColor keeps that piece as it was.
void placeBelowBars(id tableViewManager);

}  // namespace velmute
