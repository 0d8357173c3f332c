#include "screen_draw.h"

#include "alert_draw.h"
#include "chat_draw.h"
#include "screen_paint.h"
#include "sheet_draw.h"
#include "sim_screenshot.h"

/* The phone's system colours for grouped tables. */
static const colour kBackground = {0xEF / 255.0, 0xEF / 255.0, 0xF4 / 255.0};
static const colour kBar = {0xF7 / 255.0, 0xF7 / 255.0, 0xF7 / 255.0};
static const colour kBarLine = {0xB2 / 255.0, 0xB2 / 255.0, 0xB2 / 255.0};
const colour kWhite = {1.0, 1.0, 1.0};
const colour kText = {0.0, 0.0, 0.0};
static const colour kValue = {0x8E / 255.0, 0x8E / 255.0, 0x93 / 255.0};
static const colour kNote = {0x6D / 255.0, 0x6D / 255.0, 0x72 / 255.0};
static const colour kSeparator = {0xC8 / 255.0, 0xC7 / 255.0, 0xCC / 255.0};
static const colour kChevron = {0xC7 / 255.0, 0xC7 / 255.0, 0xCC / 255.0};
const colour kTint = {0x00 / 255.0, 0x7A / 255.0, 0xFF / 255.0};
static const colour kSwitchOn = {0x4C / 255.0, 0xD9 / 255.0, 0x64 / 255.0};
static const colour kSwitchOff = {0xE5 / 255.0, 0xE5 / 255.0, 0xEA / 255.0};

/* Metrics in points. */
enum {
  kStatusHeight = 20,
  kNavHeight = 44,
  kMargin = 15,
  kRowHeight = 44,
  kSectionGap = 35,      /* above a section, or below the last one */
  kGapAfterFooter = 20,  /* the footer's own padding makes up the rest */
  kNoteAbove = 7,        /* between a section and its footer, or a header and its section */
  kNoteBelow = 8,
  kSwitchWidth = 51,
  kSwitchHeight = 31,
  kChevronWidth = 8,
  kCheckWidth = 14,
  kAccessoryGap = 10,
  kButtonMaxWidth = 110
};
static const double kHairline = 0.5; /* one pixel at 2x */
const double kTitleSize = 17;
static const double kNoteSize = 13, kStatusSize = 12;

void set_colour(cairo_t *cr, colour c)
{
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void fill_rect(painter *p, double x, double y, double w, double h, colour c)
{
  if (!p->paint) {
    return;
  }
  set_colour(p->cr, c);
  cairo_rectangle(p->cr, x, y, w, h);
  cairo_fill(p->cr);
}

/* A layout of `text` set in the screen's font. With `wrap` it breaks into lines of
 * `width`; otherwise a `width` >= 0 ends it with "…" where it would not fit. */
PangoLayout *text_layout(painter *p, const char *text, double size, bool bold, double width, bool wrap)
{
  PangoLayout *layout = pango_layout_new(p->pango);
  PangoFontDescription *font = pango_font_description_from_string(SIM_SCREENSHOT_FONT ", sans-serif");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (width >= 0) {
    pango_layout_set_width(layout, (int)(width * PANGO_SCALE));
    if (wrap) {
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    } else {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
  }
  if (!wrap) {
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  pango_layout_set_text(layout, text, -1);
  return layout;
}

double layout_width(PangoLayout *layout)
{
  PangoRectangle logical;
  pango_layout_get_extents(layout, NULL, &logical);
  return (double)logical.width / PANGO_SCALE;
}

double layout_height(PangoLayout *layout)
{
  PangoRectangle logical;
  pango_layout_get_extents(layout, NULL, &logical);
  return (double)logical.height / PANGO_SCALE;
}

/* Draws and releases the layout, its top left at (x, y). */
void show_layout(painter *p, PangoLayout *layout, double x, double y, colour c)
{
  if (p->paint) {
    set_colour(p->cr, c);
    cairo_move_to(p->cr, x, y);
    pango_cairo_show_layout(p->cr, layout);
  }
  g_object_unref(layout);
}

/* One line of text vertically centred on `midY`, from `x`, or ending at `x` when
 * `alignRight`. Returns its width. */
static double show_line(painter *p, const char *text, double size, bool bold, double maxWidth, double x, double midY,
                        bool alignRight, colour c)
{
  PangoLayout *layout = text_layout(p, text, size, bold, maxWidth, false);
  double width = layout_width(layout);
  show_layout(p, layout, alignRight ? x - width : x, midY - layout_height(layout) / 2, c);
  return width;
}

/* ---- the bars */

static void draw_status_bar(painter *p)
{
  const double mid = kStatusHeight / 2.0;
  show_line(p, "9:41", kStatusSize, true, -1, SCREEN_WIDTH / 2 - 14, mid, false, kText);
  if (!p->paint) {
    return;
  }
  cairo_t *cr = p->cr;
  set_colour(cr, kText);
  for (int i = 0; i < 5; i++) {
    cairo_arc(cr, 8.5 + i * 6.5, mid, 2.5, 0, 2 * G_PI);
    cairo_fill(cr);
  }
  /* The battery: an outline, its charge and the terminal. */
  const double bx = SCREEN_WIDTH - 32, by = mid - 5.5;
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, bx + 0.5, by + 0.5, 23, 10);
  cairo_stroke(cr);
  cairo_rectangle(cr, bx + 2, by + 2, 20, 7);
  cairo_rectangle(cr, bx + 24, by + 3.5, 1.5, 4);
  cairo_fill(cr);
}

static void draw_back_chevron(painter *p, double x, double midY)
{
  if (!p->paint) {
    return;
  }
  cairo_t *cr = p->cr;
  set_colour(cr, kTint);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, x + 10, midY - 10);
  cairo_line_to(cr, x, midY);
  cairo_line_to(cr, x + 10, midY + 10);
  cairo_stroke(cr);
}

void draw_navigation_bar(painter *p, const screen *s)
{
  const double top = kStatusHeight, bottom = kStatusHeight + kNavHeight;
  const double mid = top + kNavHeight / 2.0;
  fill_rect(p, 0, 0, SCREEN_WIDTH, bottom, kBar);
  fill_rect(p, 0, bottom - kHairline, SCREEN_WIDTH, kHairline, kBarLine);
  draw_status_bar(p);

  /* The title stays centred on the screen, clear of the wider of the two buttons. */
  double side = kMargin;
  if (s->back != NULL) {
    draw_back_chevron(p, 9, mid);
    double width = show_line(p, s->back, kTitleSize, false, kButtonMaxWidth, 26, mid, false, kTint);
    side = 26 + width + 12 > side ? 26 + width + 12 : side;
  }
  if (s->right != NULL) {
    double width = show_line(p, s->right, kTitleSize, false, kButtonMaxWidth, SCREEN_WIDTH - kMargin, mid, true, kTint);
    side = kMargin + width + 12 > side ? kMargin + width + 12 : side;
  }
  PangoLayout *title = text_layout(p, s->title, kTitleSize, true, SCREEN_WIDTH - 2 * side, false);
  show_layout(p, title, (SCREEN_WIDTH - layout_width(title)) / 2, mid - layout_height(title) / 2, kText);
}

/* ---- rows */

static void draw_switch(painter *p, double x, double midY, bool on)
{
  if (!p->paint) {
    return;
  }
  cairo_t *cr = p->cr;
  const double r = kSwitchHeight / 2.0;
  /* The pill: filled green when on, a grey outline on white when off. */
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + r, midY, on ? r : r - 0.75, G_PI / 2, 3 * G_PI / 2);
  cairo_arc(cr, x + kSwitchWidth - r, midY, on ? r : r - 0.75, -G_PI / 2, G_PI / 2);
  cairo_close_path(cr);
  if (on) {
    set_colour(cr, kSwitchOn);
    cairo_fill(cr);
  } else {
    set_colour(cr, kWhite);
    cairo_fill_preserve(cr);
    set_colour(cr, kSwitchOff);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  /* The knob, with a soft shadow under it. */
  const double knobR = r - 2, knobX = on ? x + kSwitchWidth - r : x + r;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
  cairo_arc(cr, knobX, midY + 1.5, knobR + 0.5, 0, 2 * G_PI);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
  cairo_arc(cr, knobX, midY, knobR + 0.5, 0, 2 * G_PI);
  cairo_fill(cr);
  set_colour(cr, kWhite);
  cairo_arc(cr, knobX, midY, knobR, 0, 2 * G_PI);
  cairo_fill(cr);
}

static void draw_chevron(painter *p, double x, double midY)
{
  if (!p->paint) {
    return;
  }
  cairo_t *cr = p->cr;
  set_colour(cr, kChevron);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_move_to(cr, x, midY - 6.5);
  cairo_line_to(cr, x + kChevronWidth - 1.5, midY);
  cairo_line_to(cr, x, midY + 6.5);
  cairo_stroke(cr);
}

static void draw_check(painter *p, double x, double midY)
{
  if (!p->paint) {
    return;
  }
  cairo_t *cr = p->cr;
  set_colour(cr, kTint);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, x + 1, midY);
  cairo_line_to(cr, x + 5, midY + 4.5);
  cairo_line_to(cr, x + kCheckWidth - 1, midY - 5.5);
  cairo_stroke(cr);
}

/* The accessory at the right edge; returns where the text left of it must end. */
static double draw_accessory(painter *p, const screen_row *row, double midY)
{
  const double edge = SCREEN_WIDTH - kMargin;
  if (row->kind == SCREEN_ROW_SWITCH) {
    draw_switch(p, edge - kSwitchWidth, midY, row->on);
    return edge - kSwitchWidth - kAccessoryGap;
  }
  if (row->kind == SCREEN_ROW_CHECK && row->checked) {
    draw_check(p, edge - kCheckWidth, midY);
    return edge - kCheckWidth - kAccessoryGap;
  }
  if (row->disclosure) {
    draw_chevron(p, edge - kChevronWidth, midY);
    return edge - kChevronWidth - kAccessoryGap;
  }
  return edge;
}

static void draw_row(painter *p, const screen_row *row, double top)
{
  const double mid = top + kRowHeight / 2.0;
  double textEnd = draw_accessory(p, row, mid);
  if (row->right != NULL && row->right[0] != '\0') {
    /* The value keeps at most a little over half the row; the title gets the rest. */
    double width = show_line(p, row->right, kTitleSize, false, (textEnd - kMargin) * 0.55, textEnd, mid, true, kValue);
    textEnd -= width + kAccessoryGap;
  }
  double titleWidth = textEnd - kMargin;
  show_line(p, row->title, kTitleSize, false, titleWidth > 0 ? titleWidth : 0, kMargin, mid, false, kText);
}

/* ---- sections */

/* A header or footer: small grey text wrapped to the margins. Returns its height. */
static double note_height(painter *p, const char *text, PangoLayout **out)
{
  *out = text_layout(p, text, kNoteSize, false, SCREEN_WIDTH - 2 * kMargin, true);
  return layout_height(*out);
}

/* Draws the section whose gap above begins at `y`; returns where the next gap begins. */
static double draw_section(painter *p, const screen_section *section, double y, bool afterFooter)
{
  double gap = afterFooter ? kGapAfterFooter : kSectionGap;
  if (section->header != NULL) {
    PangoLayout *header;
    double height = note_height(p, section->header, &header);
    if (gap < height + kNoteAbove + kNoteBelow) {
      gap = height + kNoteAbove + kNoteBelow;
    }
    show_layout(p, header, kMargin, y + gap - kNoteAbove - height, kNote);
  }
  y += gap;

  const double height = (double)section->row_count * kRowHeight;
  if (section->row_count > 0) {
    fill_rect(p, 0, y, SCREEN_WIDTH, height, kWhite);
    fill_rect(p, 0, y - kHairline, SCREEN_WIDTH, kHairline, kSeparator);
    fill_rect(p, 0, y + height, SCREEN_WIDTH, kHairline, kSeparator);
  }
  for (size_t i = 0; i < section->row_count; i++) {
    const double top = y + (double)i * kRowHeight;
    if (i + 1 < section->row_count) {
      fill_rect(p, kMargin, top + kRowHeight - kHairline, SCREEN_WIDTH - kMargin, kHairline, kSeparator);
    }
    draw_row(p, &section->rows[i], top);
  }
  y += height;

  if (section->footer != NULL) {
    PangoLayout *footer;
    double footerHeight = note_height(p, section->footer, &footer);
    show_layout(p, footer, kMargin, y + kNoteAbove, kNote);
    y += kNoteAbove + footerHeight + kNoteBelow;
  }
  return y;
}

painter painter_begin(cairo_t *cr, bool paint)
{
  painter p = {cr, pango_cairo_create_context(cr), paint};
  /* Unhinted outlines and metrics: text measures the same in both passes and at any scale. */
  cairo_font_options_t *options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(p.pango, options);
  cairo_font_options_destroy(options);
  return p;
}

void painter_end(painter *p)
{
  g_object_unref(p->pango);
}

/* An alert or an action sheet: the screen it covers (at least a screen's height of it),
 * dimmed, the box or the panel over it. */
static double draw_with_alert(cairo_t *cr, const screen *s, bool paint)
{
  if (paint) {
    set_colour(cr, kBackground);
    cairo_paint(cr);
  }
  double height = s->covered != NULL ? screen_draw(cr, s->covered, paint) : 0;
  height = height > SCREEN_HEIGHT ? height : SCREEN_HEIGHT;
  if (paint) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_rectangle(cr, 0, 0, SCREEN_WIDTH, height);
    cairo_fill(cr);
  }
  painter p = painter_begin(cr, paint);
  if (s->alert->sheet) {
    sheet_draw(&p, s->alert);
  } else {
    alert_draw(&p, s->alert);
  }
  painter_end(&p);
  return height;
}

double screen_draw(cairo_t *cr, const screen *s, bool paint)
{
  if (s->alert != NULL) {
    return draw_with_alert(cr, s, paint);
  }
  painter p = painter_begin(cr, paint);
  if (s->chat) {
    double height = chat_draw(&p, s, kStatusHeight + kNavHeight);
    draw_navigation_bar(&p, s);
    painter_end(&p);
    return height;
  }
  if (paint) {
    set_colour(cr, kBackground);
    cairo_paint(cr);
  }
  double y = kStatusHeight + kNavHeight;
  bool afterFooter = false;
  for (size_t i = 0; i < s->section_count; i++) {
    y = draw_section(&p, &s->sections[i], y, afterFooter);
    afterFooter = s->sections[i].footer != NULL;
  }
  draw_navigation_bar(&p, s);
  painter_end(&p);
  return y + (afterFooter ? kGapAfterFooter : kSectionGap);
}
