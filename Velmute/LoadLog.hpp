// What the library could not set up at load, said once in the platform's log, where users
// and maintainers look first. Nothing is written when everything installed.
#pragma once

#include <span>
#include <string>

#include "Velmute/HookTable.hpp"
#include "Velmute/screens/PluginRegistration.hpp"

namespace velmute {

// "-[SyncCmdHandler HandleBatch:ShowPush:]", "+[MMServiceCenter defaultCenter]".
[[nodiscard]] std::string methodName(const objc::HookRow& row);

// The line for a row that was not installed:
// "Velmute: -[SyncCmdHandler HandleBatch:ShowPush:] not installed: class missing"; empty
// for an installed row.
[[nodiscard]] std::string uninstalledRowLine(const RowOutcome& outcome);

// The line for a plugin manager that could not be reached; empty when the screen was
// registered, when the library has no screen to register (defineScreens says that), and
// when the manager raised (the fail-open guard says that).
[[nodiscard]] std::string pluginManagerLine(const PluginRegistration& registration);

// Writes a line for each row not installed and not written about before in this process.
void logUninstalledRows(std::span<const RowOutcome> outcomes);
// Writes the plugin manager's line, at most once per process.
void logPluginManager(const PluginRegistration& registration);

}  // namespace velmute
