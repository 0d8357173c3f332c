/* Blocks as the Block ABI lays them out (as clang documents it),
 * for the simulated UIKit, which GCC compiles without blocks: what Apple's UIKit does with a
 * handler (copy it, call it, release it) done by hand. */
#ifndef SIM_UIKIT_BLOCK_H
#define SIM_UIKIT_BLOCK_H

#import <Foundation/Foundation.h>

#include "UIKitInternal.h"

/* A copy of `block` to keep, or NULL for nil: by the process's blocks runtime where it has
 * one (GNUstep Base carries _Block_copy; GCC's libobjc has none). Without one only a global
 * block can be kept, its copy being itself; any other block raises
 * NSInvalidArgumentException, as it could not outlive its caller's frame. */
SIM_UIKIT_INTERNAL void *SimBlockCopy(id block);
SIM_UIKIT_INTERNAL void SimBlockRelease(void *block);
/* Calls a block of type void (^)(id) with `argument`; nothing for NULL. */
SIM_UIKIT_INTERNAL void SimBlockCallWithObject(void *block, id argument);

#endif
