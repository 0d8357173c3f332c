#include "chat_draw.h"

#include "screen_draw.h"

#include <stdio.h>
#include <string.h>

static const colour kChatBackground = {0xED / 255.0, 0xED / 255.0, 0xED / 255.0};
static const colour kAvatar = {0x9D / 255.0, 0xB4 / 255.0, 0xC8 / 255.0};
static const colour kSender = {0x88 / 255.0, 0x88 / 255.0, 0x88 / 255.0};
static const colour kNoticeBackground = {0xCF / 255.0, 0xCF / 255.0, 0xCF / 255.0};
static const colour kNoticeLink = {0x57 / 255.0, 0x6B / 255.0, 0x95 / 255.0};

/* Metrics in points. */
enum {
  kGap = 14,          /* between items, and above the first */
  kSide = 10,         /* the screen's edge to a picture */
  kAvatarSize = 40,
  kBubbleLeft = 60,   /* where a bubble starts, right of the picture */
  kBubbleMaxText = 230,
  kBubblePadX = 12,
  kBubblePadY = 10,
  kSenderHeight = 17, /* a group member's name above the bubble */
  kNoticeMaxText = 250,
  kNoticePadX = 8,
  kNoticePadY = 5
};
static const double kMessageSize = 16, kSenderSize = 12, kNoticeSize = 12;

void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r)
{
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
  cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
  cairo_close_path(cr);
}

static void fill_rounded(painter *p, double x, double y, double w, double h, double r, colour c)
{
  if (p->paint) {
    set_colour(p->cr, c);
    rounded_rect(p->cr, x, y, w, h, r);
    cairo_fill(p->cr);
  }
}

/* "#RRGGBB" as a colour; `fallback` for anything else. */
static colour parse_colour(const char *text, colour fallback)
{
  unsigned int r, g, b;
  if (text == NULL || strlen(text) != 7 || sscanf(text, "#%2x%2x%2x", &r, &g, &b) != 3) {
    return fallback;
  }
  return (colour){r / 255.0, g / 255.0, b / 255.0};
}

/* The item's runs as one wrapped layout, each run in its colour (a link in the host's link
 * colour, a run without either in `plain`). */
static PangoLayout *runs_layout(painter *p, const screen_item *item, double size, double width, colour plain)
{
  GString *text = g_string_new(NULL);
  PangoAttrList *attributes = pango_attr_list_new();
  for (size_t i = 0; i < item->run_count; i++) {
    const screen_run *run = &item->runs[i];
    const char *part = run->text != NULL ? run->text : "";
    colour c = parse_colour(run->colour, run->link ? kNoticeLink : plain);
    PangoAttribute *foreground =
        pango_attr_foreground_new((guint16)(c.r * 65535), (guint16)(c.g * 65535), (guint16)(c.b * 65535));
    foreground->start_index = (guint)text->len;
    g_string_append(text, part);
    foreground->end_index = (guint)text->len;
    pango_attr_list_insert(attributes, foreground);
  }
  PangoLayout *layout = text_layout(p, text->str, size, false, width, true);
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  g_string_free(text, TRUE);
  return layout;
}

/* Sets the layout to its own width where that fits in `max`, else wraps it at `max`; returns
 * the logical extents (x: where the lines start, when they are centred). */
static PangoRectangle fit_layout(PangoLayout *layout, double max)
{
  pango_layout_set_width(layout, -1);
  if (layout_width(layout) > max) {
    pango_layout_set_width(layout, (int)(max * PANGO_SCALE));
  }
  PangoRectangle logical;
  pango_layout_get_extents(layout, NULL, &logical);
  pango_extents_to_pixels(&logical, NULL);
  return logical;
}

static double draw_message(painter *p, const screen_item *item, double y)
{
  const double top = y;
  double textTop = y;
  if (item->sender != NULL) {
    PangoLayout *sender = text_layout(p, item->sender, kSenderSize, false, kBubbleMaxText, false);
    show_layout(p, sender, kBubbleLeft + 2, y, kSender);
    textTop += kSenderHeight;
  }
  PangoLayout *layout = runs_layout(p, item, kMessageSize, kBubbleMaxText, kText);
  const PangoRectangle extent = fit_layout(layout, kBubbleMaxText);
  const double w = extent.width + 2 * kBubblePadX, h = extent.height + 2 * kBubblePadY;
  fill_rect(p, kSide, top, kAvatarSize, kAvatarSize, kAvatar);
  fill_rounded(p, kBubbleLeft, textTop, w, h, 5, kWhite);
  if (p->paint) {
    /* The bubble's tail, pointing at the picture. */
    cairo_move_to(p->cr, kBubbleLeft, textTop + 14);
    cairo_line_to(p->cr, kBubbleLeft - 6, textTop + 19);
    cairo_line_to(p->cr, kBubbleLeft, textTop + 24);
    cairo_close_path(p->cr);
    cairo_fill(p->cr);
  }
  show_layout(p, layout, kBubbleLeft + kBubblePadX - extent.x, textTop + kBubblePadY, kText);
  const double bottom = textTop + h;
  return bottom > top + kAvatarSize ? bottom : top + kAvatarSize;
}

static double draw_notice(painter *p, const screen_item *item, double y)
{
  PangoLayout *layout = runs_layout(p, item, kNoticeSize, kNoticeMaxText, kWhite);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  const PangoRectangle extent = fit_layout(layout, kNoticeMaxText);
  const double w = extent.width + 2 * kNoticePadX, h = extent.height + 2 * kNoticePadY;
  const double x = (SCREEN_WIDTH - w) / 2;
  fill_rounded(p, x, y, w, h, 4, kNoticeBackground);
  show_layout(p, layout, x + kNoticePadX - extent.x, y + kNoticePadY, kWhite);
  return y + h;
}

double chat_draw(painter *p, const screen *s, double top)
{
  if (p->paint) {
    set_colour(p->cr, kChatBackground);
    cairo_paint(p->cr);
  }
  double y = top;
  for (size_t i = 0; i < s->item_count; i++) {
    y += kGap;
    y = s->items[i].kind == SCREEN_ITEM_NOTICE ? draw_notice(p, &s->items[i], y) : draw_message(p, &s->items[i], y);
  }
  return y + kGap * 2;
}
