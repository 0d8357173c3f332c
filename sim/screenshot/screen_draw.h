/* The grouped-table look of the phone's settings screens, drawn with cairo and pango. */
#ifndef SIM_SCREEN_DRAW_H
#define SIM_SCREEN_DRAW_H

#include "screen.h"

#include <cairo.h>
#include <stdbool.h>

/* The screen's width in points; cairo's user units are points. */
#define SCREEN_WIDTH 375.0
/* Its height: a picture with an alert is at least this tall, the alert in its middle. */
#define SCREEN_HEIGHT 667.0

/* Lays `s` out on `cr` and, when `paint` is set, draws it from the top left. Returns the
 * height the content needs, in points. Measuring and drawing share this one walk, so the
 * picture is exactly as tall as what is drawn. */
double screen_draw(cairo_t *cr, const screen *s, bool paint);

#endif
