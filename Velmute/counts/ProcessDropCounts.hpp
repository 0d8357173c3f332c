// How many messages each stage dropped since the host app started, for the settings
// screen. The sync path adds each batch's drops with relaxed atomic adds: no lock, nothing
// written to disk, and no order with anything else is needed, as the screen only shows them.
#pragma once

#include "Velmute/core/DropCounts.hpp"

namespace velmute {

// Adds one batch's drops to the process's counts.
void addDrops(const DropCounts& batch) noexcept;

// The process's counts, each read on its own: a batch being added may show in some and not
// yet in others.
[[nodiscard]] DropCounts dropCounts() noexcept;

}  // namespace velmute
