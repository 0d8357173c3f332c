/* The phone's alert: a rounded white box in the middle of the screen with the title, the
 * message, the text fields and the buttons (side by side when two, stacked otherwise), in
 * the tint, the cancel button bold, a destructive one red. */
#ifndef SIM_ALERT_DRAW_H
#define SIM_ALERT_DRAW_H

#include "screen_paint.h"

/* Draws the box centred on the first screenful (the screen below already dimmed). */
void alert_draw(painter *p, const screen_alert *alert);

#endif
