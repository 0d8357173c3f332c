// How the settings screen is named to the host and to the plugin manager.
#pragma once

#include "Velmute/Version.hpp"
#include "objc/Names.hpp"

namespace velmute {

inline constexpr objc::Name kScreenTitle{"消息屏蔽"};
inline constexpr objc::Name kVersion{VELMUTE_VERSION_TEXT};
// The entry row's right-hand text: the version, as the user reads it.
inline constexpr objc::Name kVersionText{"版本" VELMUTE_VERSION_TEXT};
// The class the plugin manager creates by name.
inline constexpr objc::Name kScreenClassName{"VelmuteViewController"};

}  // namespace velmute
