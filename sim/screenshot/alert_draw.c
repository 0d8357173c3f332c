#include "alert_draw.h"

#include "screen_draw.h"

static const colour kFieldBorder = {0xC7 / 255.0, 0xC7 / 255.0, 0xCC / 255.0};
static const colour kPlaceholder = {0xA0 / 255.0, 0xA0 / 255.0, 0xA6 / 255.0};
static const colour kLine = {0xDB / 255.0, 0xDB / 255.0, 0xDF / 255.0};
static const colour kDestructive = {0xFF / 255.0, 0x3B / 255.0, 0x30 / 255.0};

/* Metrics in points. */
enum {
  kBoxWidth = 270,
  kCorner = 13,
  kPadTop = 20,
  kPadSide = 16,
  kTitleToMessage = 4,
  kFieldGap = 16,    /* above the first field */
  kFieldHeight = 26,
  kFieldPad = 4,
  kPadBottom = 20,   /* above the buttons */
  kButtonHeight = 44
};
static const double kMessageSize = 13, kFieldTextSize = 13;

/* A layout of `text` centred in the box from `top`; returns its height. */
static double centred(painter *p, const char *text, double size, bool bold, double boxLeft, double top)
{
  PangoLayout *layout = text_layout(p, text, size, bold, kBoxWidth - 2 * kPadSide, true);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  double height = layout_height(layout);
  show_layout(p, layout, boxLeft + kPadSide, top, kText);
  return height;
}

/* Walks down the title, message and fields and returns the distance from `top` to the first
   button. With no message and one field that is the title's height plus 82 (20 + 16 + 26 + 20);
   each further field adds 30. */
static double content_height(painter *p, const screen_alert *alert, double boxLeft, double top, bool draw)
{
  /* Works on a copy, so switching painting off to measure leaves the caller's painter as it was. */
  painter measure = *p;
  measure.paint = draw && p->paint;
  double y = top + kPadTop;
  y += centred(&measure, alert->title, kTitleSize, true, boxLeft, y);
  if (alert->message != NULL) {
    y += kTitleToMessage + centred(&measure, alert->message, kMessageSize, false, boxLeft, y + kTitleToMessage);
  }
  for (size_t i = 0; i < alert->field_count; i++) {
    y += i == 0 ? kFieldGap : kFieldPad;
    const double x = boxLeft + kPadSide, w = kBoxWidth - 2 * kPadSide;
    if (measure.paint) {
      fill_rect(&measure, x, y, w, kFieldHeight, kFieldBorder);
      fill_rect(&measure, x + 0.5, y + 0.5, w - 1, kFieldHeight - 1, kWhite);
    }
    const screen_field *field = &alert->fields[i];
    /* An empty string counts as no text, so the placeholder shows in its own colour. */
    bool empty = field->text == NULL || field->text[0] == '\0';
    const char *shown = empty ? (field->placeholder != NULL ? field->placeholder : "") : field->text;
    PangoLayout *layout = text_layout(&measure, shown, kFieldTextSize, false, w - 8, false);
    /* Centres one line by estimating its height as 1.3 times the font size: 13 gives 16.9, so the
       text starts 4.55 below the field's top. */
    show_layout(&measure, layout, x + 4, y + (kFieldHeight - kFieldTextSize * 1.3) / 2, empty ? kPlaceholder : kText);
    y += kFieldHeight;
  }
  return y + kPadBottom - top;
}

static void draw_button(painter *p, const screen_button *button, double x, double y, double w)
{
  colour c = button->style == SCREEN_BUTTON_DESTRUCTIVE ? kDestructive : kTint;
  PangoLayout *layout = text_layout(p, button->title, kTitleSize, button->style == SCREEN_BUTTON_CANCEL, w - 8, false);
  double tw = layout_width(layout), th = layout_height(layout);
  show_layout(p, layout, x + (w - tw) / 2, y + (kButtonHeight - th) / 2, c);
}

void alert_draw(painter *p, const screen_alert *alert)
{
  const double left = (SCREEN_WIDTH - kBoxWidth) / 2;
  const bool sideBySide = alert->button_count == 2;
  const double buttons = (sideBySide ? 1 : (double)alert->button_count) * kButtonHeight;
  const double content = content_height(p, alert, left, 0, false);
  const double top = (SCREEN_HEIGHT - content - buttons) / 2;
  if (p->paint) {
    set_colour(p->cr, kWhite);
    rounded_rect(p->cr, left, top, kBoxWidth, content + buttons, kCorner);
    cairo_fill(p->cr);
  }
  (void)content_height(p, alert, left, top, true);
  double y = top + content;
  for (size_t i = 0; i < alert->button_count; i++) {
    const double w = sideBySide ? kBoxWidth / 2.0 : kBoxWidth;
    const double x = sideBySide ? left + (double)i * w : left;
    if (!sideBySide || i == 0) {
      fill_rect(p, left, y, kBoxWidth, 0.5, kLine);
    }
    if (sideBySide && i == 1) {
      fill_rect(p, x, y, 0.5, kButtonHeight, kLine);
    }
    draw_button(p, &alert->buttons[i], x, y, w);
    if (!sideBySide) {
      y += kButtonHeight;
    }
  }
}
