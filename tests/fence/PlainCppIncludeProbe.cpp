// Compiled alone, with a plain C++ target's own include path, by the *_fence tests:
// FENCE_PROBE picks what the target tries to include. Only its own headers may compile.
#if FENCE_PROBE == 0
#include FENCE_OWN_HEADER
#elif FENCE_PROBE == 1
#include <objc/runtime.h>
#elif FENCE_PROBE == 2
#include <objc/objc.h>
#elif FENCE_PROBE == 3
#include "objc/Send.hpp"
#elif FENCE_PROBE == 4
#include "host/MessageTypes.hpp"
#endif
