// The sheet "屏蔽多久？" that gives a block its length: "1 小时", "8 小时", "1 天", "7 天",
// "永久" and "取消". One opens at a time, over the screen that asked for it.
#pragma once

#include <optional>

#include "Velmute/core/Clock.hpp"
#include "objc/Runtime.hpp"

namespace velmute {

// What a choice does: `entry` (the user name or keyword the sheet was opened for) blocks
// until `deadline`, none for ever. "取消" calls nothing.
using DurationChosen = void (*)(id screen, id entry, std::optional<Deadline> deadline);

// Presents the sheet over `screen`; `screen` and `entry` are held until the sheet closes.
void presentDurationSheet(id screen, id entry, DurationChosen chosen);

}  // namespace velmute
