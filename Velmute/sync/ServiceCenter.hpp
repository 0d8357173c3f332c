// The host's service center, in hosts with and without +[MMServiceCenter defaultCenter].
#pragma once

#include "objc/Hook.hpp"
#include "objc/Runtime.hpp"

namespace velmute {

// Our +[MMServiceCenter defaultCenter]: the host's own center where it has one, otherwise
// the current MMContext, which newer hosts use as their service locator.
id defaultCenterReplacement(id self, SEL cmd);

}  // namespace velmute
