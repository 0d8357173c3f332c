/* What the table and the chat drawings share: colours, the painter (a cairo context and
 * whether this pass paints or only measures), text set in the screen's font, and the bars. */
#ifndef SIM_SCREEN_PAINT_H
#define SIM_SCREEN_PAINT_H

#include "screen.h"

#include <pango/pangocairo.h>
#include <stdbool.h>

typedef struct {
  double r, g, b;
} colour;

extern const colour kText, kTint, kWhite;
extern const double kTitleSize;

typedef struct {
  cairo_t *cr;
  PangoContext *pango;
  bool paint; /* false: only measure */
} painter;

/* A painter on `cr` whose text measures the same in both passes; painter_end releases it. */
painter painter_begin(cairo_t *cr, bool paint);
void painter_end(painter *p);

void set_colour(cairo_t *cr, colour c);
void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);
void fill_rect(painter *p, double x, double y, double w, double h, colour c);
/* A layout of `text` set in the screen's font. With `wrap` it breaks into lines of
 * `width`; otherwise a `width` >= 0 ends it with "…" where it would not fit. */
PangoLayout *text_layout(painter *p, const char *text, double size, bool bold, double width, bool wrap);
double layout_width(PangoLayout *layout);
double layout_height(PangoLayout *layout);
/* Draws and releases the layout, its top left at (x, y). */
void show_layout(painter *p, PangoLayout *layout, double x, double y, colour c);
/* The status bar and the navigation bar with the screen's title and buttons. */
void draw_navigation_bar(painter *p, const screen *s);

#endif
