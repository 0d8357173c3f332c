// What the library changes in the host, one row per hook, in installation order.
#pragma once

#include <span>

#include "objc/Hook.hpp"

namespace velmute {

// Installed by the first load-time initialiser.
[[nodiscard]] std::span<const objc::HookRow> serviceCenterHooks();
// Installed by the second, after the plugin-manager registration.
[[nodiscard]] std::span<const objc::HookRow> hostHooks();

// Installs rows in order; a row that cannot be installed is left out and the rest go on.
void installHooks(std::span<const objc::HookRow> rows) noexcept;

}  // namespace velmute
