// The "完成" button on a contact picker the settings screen opened.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// Replaces -[MultiSelectContactsViewController updatePanelBtn]: the host's buttons, then,
// only when the settings screen is the picker's delegate, "完成" as the right button,
// ending the choice through the picker's own -onDone:.
void pickerUpdatePanelBtn(id self, SEL cmd);

}  // namespace velmute
