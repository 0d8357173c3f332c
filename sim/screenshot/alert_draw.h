/* The phone's alert: the screen below dimmed, a rounded white box in the middle of the
 * screen with the title, the message, the text fields and the buttons (side by side when
 * two, stacked otherwise), in the tint, the cancel button bold, a destructive one red. */
#ifndef SIM_ALERT_DRAW_H
#define SIM_ALERT_DRAW_H

#include "screen_paint.h"

/* Dims the picture's `height` points and draws the box centred on the first screenful. */
void alert_draw(painter *p, const screen_alert *alert, double height);

#endif
