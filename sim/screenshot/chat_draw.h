/* The phone's chat screen: messages from the other side in white bubbles at the left, each
 * beside its sender's picture, and the host's notices centred between them, their coloured
 * parts in their colours. */
#ifndef SIM_CHAT_DRAW_H
#define SIM_CHAT_DRAW_H

#include "screen_paint.h"

/* Draws (or, when the painter only measures, lays out) the chat's items from `top`, under
 * the bars. Returns the height the whole picture needs, in points. */
double chat_draw(painter *p, const screen *s, double top);

#endif
