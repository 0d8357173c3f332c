#include "sheet_draw.h"

#include "screen_draw.h"

static const colour kHeaderText = {0x8F / 255.0, 0x8E / 255.0, 0x94 / 255.0};
static const colour kLine = {0xDB / 255.0, 0xDB / 255.0, 0xDF / 255.0};
static const colour kDestructive = {0xFF / 255.0, 0x3B / 255.0, 0x30 / 255.0};

/* Metrics in points. */
enum {
  kMargin = 8, /* from the screen's sides and bottom, and between the two panels */
  kCorner = 13,
  kHeaderPadTop = 14,
  kHeaderPadSide = 16,
  kHeaderPadBottom = 14,
  kTitleToMessage = 4,
  kButtonHeight = 57
};
static const double kHeaderSize = 13, kButtonSize = 20, kHairline = 0.5;
static const double kPanelWidth = SCREEN_WIDTH - 2 * kMargin;

/* One grey centred text of the header at `top`; returns its height. */
static double header_text(painter *p, const char *text, bool bold, double top)
{
  PangoLayout *layout = text_layout(p, text, kHeaderSize, bold, kPanelWidth - 2 * kHeaderPadSide, true);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  double height = layout_height(layout);
  show_layout(p, layout, kMargin + kHeaderPadSide, top, kHeaderText);
  return height;
}

/* The title and the message from `top`; returns their height, 0 when there is neither. */
static double header(painter *p, const screen_alert *sheet, double top)
{
  const bool titled = sheet->title != NULL && sheet->title[0] != '\0';
  if (!titled && sheet->message == NULL) {
    return 0;
  }
  double y = top + kHeaderPadTop;
  if (titled) {
    y += header_text(p, sheet->title, true, y);
  }
  if (sheet->message != NULL) {
    y += titled ? kTitleToMessage : 0;
    y += header_text(p, sheet->message, false, y);
  }
  return y + kHeaderPadBottom - top;
}

static void panel(painter *p, double top, double height)
{
  if (p->paint && height > 0) {
    set_colour(p->cr, kWhite);
    rounded_rect(p->cr, kMargin, top, kPanelWidth, height, kCorner);
    cairo_fill(p->cr);
  }
}

/* The buttons of `sheet` that are (or are not) cancel buttons, one below the other from
 * `y`, a line above each but the panel's first row. */
static void buttons(painter *p, const screen_alert *sheet, bool cancel, double y, bool lineFirst)
{
  bool line = lineFirst;
  for (size_t i = 0; i < sheet->button_count; i++) {
    const screen_button *button = &sheet->buttons[i];
    if ((button->style == SCREEN_BUTTON_CANCEL) != cancel) {
      continue;
    }
    if (line) {
      fill_rect(p, kMargin, y, kPanelWidth, kHairline, kLine);
    }
    line = true;
    colour c = button->style == SCREEN_BUTTON_DESTRUCTIVE ? kDestructive : kTint;
    PangoLayout *layout = text_layout(p, button->title, kButtonSize, cancel, kPanelWidth - 2 * kHeaderPadSide, false);
    double tw = layout_width(layout), th = layout_height(layout);
    show_layout(p, layout, kMargin + (kPanelWidth - tw) / 2, y + (kButtonHeight - th) / 2, c);
    y += kButtonHeight;
  }
}

void sheet_draw(painter *p, const screen_alert *sheet)
{
  size_t cancels = 0;
  for (size_t i = 0; i < sheet->button_count; i++) {
    cancels += sheet->buttons[i].style == SCREEN_BUTTON_CANCEL ? 1 : 0;
  }
  const size_t others = sheet->button_count - cancels;
  painter measure = *p;
  measure.paint = false;
  const double head = header(&measure, sheet, 0);
  const double cancelTop = SCREEN_HEIGHT - kMargin - (double)cancels * kButtonHeight;
  const double groupBottom = cancels > 0 ? cancelTop - kMargin : SCREEN_HEIGHT - kMargin;
  const double groupTop = groupBottom - head - (double)others * kButtonHeight;
  panel(p, groupTop, groupBottom - groupTop);
  (void)header(p, sheet, groupTop);
  buttons(p, sheet, false, groupTop + head, head > 0);
  panel(p, cancelTop, (double)cancels * kButtonHeight);
  buttons(p, sheet, true, cancelTop, false);
}
