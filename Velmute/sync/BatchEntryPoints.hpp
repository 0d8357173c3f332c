// Our replacements of the sync handler's two batch entry points. Both filter the pending
// list the same way, then run the host's implementation with the same arguments: the flag
// the host passes with BatchAddMsg:/HandleBatch: and its ShowPush: flag, both the host's
// to interpret.
#pragma once

#include "objc/Hook.hpp"

namespace velmute {

BOOL batchAddMsgReplacement(id self, SEL cmd, BOOL batchFlag, BOOL showPush);
BOOL handleBatchReplacement(id self, SEL cmd, BOOL batchFlag, BOOL showPush);

}  // namespace velmute
