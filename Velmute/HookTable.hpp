// What the library changes in the host, one row per hook, in installation order.
#pragma once

#include <span>
#include <vector>

#include "objc/Hook.hpp"

namespace velmute {

// Which step of the library's load installs a row; ServiceCenter's rows go first.
enum class Initialiser {
  ServiceCenter,  // +[MMServiceCenter defaultCenter], which every later feature may ask for the host's services
  Features,       // every other hook, after the screen is registered with the plugin manager
};

struct HookTableRow {
  objc::HookRow hook;
  Initialiser initialiser;
};

// Every row, in installation order.
[[nodiscard]] std::span<const HookTableRow> hookTable();

struct RowOutcome {
  const HookTableRow* row;
  objc::InstallResult result;
};

// Installs `rows` that belong to `initialiser`, in order; a row that cannot be installed is
// left out and the rest go on. Says what became of each row it tried.
std::vector<RowOutcome> installHooks(std::span<const HookTableRow> rows, Initialiser initialiser);
inline std::vector<RowOutcome> installHooks(Initialiser initialiser) { return installHooks(hookTable(), initialiser); }

}  // namespace velmute
