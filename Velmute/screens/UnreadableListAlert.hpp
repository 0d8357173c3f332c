// The alert a screen shows instead of changing a stored list the store could not read.
#pragma once

#include <string_view>

#include "objc/Runtime.hpp"

namespace velmute {

// Presents, over `screen`, the alert titled `title` saying the list cannot be read; its
// one button only closes it.
void presentUnreadableList(id screen, std::string_view title);

}  // namespace velmute
