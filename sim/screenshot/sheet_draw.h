/* The phone's action sheet: a white panel at the bottom of the screen with the title (and
 * message) in grey and the buttons below it in the tint, a destructive one red; the cancel
 * button apart in a panel of its own below, bold. */
#ifndef SIM_SHEET_DRAW_H
#define SIM_SHEET_DRAW_H

#include "screen_paint.h"

/* Draws the sheet at the bottom of the first screenful (the screen below already dimmed). */
void sheet_draw(painter *p, const screen_alert *sheet);

#endif
