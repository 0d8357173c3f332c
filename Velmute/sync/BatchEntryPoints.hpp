// Our replacements of the sync handler's two batch entry points. Both filter the pending
// list the same way, then run the host's implementation with the same arguments.
#pragma once

#include "objc/Hook.hpp"

namespace velmute {

BOOL batchAddMsgReplacement(id self, SEL cmd, BOOL arg1, BOOL arg2);
BOOL handleBatchReplacement(id self, SEL cmd, BOOL arg1, BOOL arg2);

}  // namespace velmute
