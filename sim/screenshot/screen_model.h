/* Reading a screen's model (an NSDictionary) into a screen. */
#ifndef SIM_SCREEN_MODEL_H
#define SIM_SCREEN_MODEL_H

#include "screen.h"

#include <stddef.h>

/* Fills `out` from the NSDictionary `model`. Returns 0, or -1 with `problem` naming the
 * place and what is wrong (and `out` left empty). Call inside an autorelease pool. */
int screen_read_model(void *model, screen *out, char *problem, size_t problemSize);

#endif
