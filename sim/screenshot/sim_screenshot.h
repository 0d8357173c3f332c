/* Screens as pictures: draws the model of a screen (what the simulated UIKit reports for
 * the top screen) as a PNG in the look of the phone's grouped settings tables, or a chat.
 *
 * The model is an NSDictionary:
 *   title     NSString
 *   back      NSString, the left button's title (optional)
 *   right     NSString, the right bar button's title (optional)
 *   sections  NSArray of NSDictionary:
 *     header    NSString (optional)
 *     footer    NSString, may hold "\n" (optional)
 *     rows      NSArray of NSDictionary:
 *       title       NSString
 *       kind        "switch", "value" or "check"
 *       on          NSNumber BOOL, a switch's state (optional, NO)
 *       right       NSString, the right-hand value (optional)
 *       disclosure  NSNumber BOOL, a ">" chevron (optional, NO)
 *       checked     NSNumber BOOL, a check mark (optional, NO)
 *   messages  NSArray of NSDictionary, in place of sections: a chat, drawn as the phone's
 *             chat screen (sections are then not read)
 *     kind      "message" (from the other side, in a bubble) or "notice" (centred)
 *     sender    NSString, a group member's name above the message (optional)
 *     text      NSString, a message's text
 *     runs      NSArray of NSDictionary, a notice's text in parts:
 *       text      NSString
 *       colour    NSString "#RRGGBB" (optional)
 *       link      NSNumber BOOL, drawn in the link colour where it has no colour (optional)
 *
 * The picture is 750 pixels wide (375 points at 2x) and as tall as the content. */
#ifndef SIM_SCREENSHOT_H
#define SIM_SCREENSHOT_H

#ifdef __cplusplus
extern "C" {
#endif

/* The font family every text is set in (fonts-wqy-microhei): it covers Chinese and Latin. */
#define SIM_SCREENSHOT_FONT "WenQuanYi Micro Hei"

enum {
  SIM_SCREENSHOT_OK = 0,
  SIM_SCREENSHOT_BAD_ARGUMENT = 1, /* no model or no path */
  SIM_SCREENSHOT_BAD_MODEL = 2,    /* a key missing or of the wrong type */
  SIM_SCREENSHOT_TOO_TALL = 3,     /* more content than one image can hold */
  SIM_SCREENSHOT_DRAW_FAILED = 4,
  SIM_SCREENSHOT_WRITE_FAILED = 5  /* nothing is left at `path` */
};

/* Draws `model` (an NSDictionary, see above) into the PNG file `path`, replacing it only
 * once the whole picture is written. Returns SIM_SCREENSHOT_OK or one of the codes above;
 * sim_screenshot_error() then says what went wrong. Needs no autorelease pool. */
int sim_screenshot_png(void *model, const char *path);

/* The last failure of sim_screenshot_png in this thread, naming the place in the model
 * ("sections[1].rows[0].kind: ...") or the file; "" after a success. */
const char *sim_screenshot_error(void);

#ifdef __cplusplus
}
#endif

#endif
