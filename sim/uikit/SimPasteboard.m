#import "UIKit.h"
#include "sim_ui_pasteboard.h"

#include <stdlib.h>
#include <string.h>

void sim_ui_set_pasteboard(const char *text)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  [[UIPasteboard generalPasteboard] setString:text != NULL ? [NSString stringWithUTF8String:text] : nil];
  [pool release];
}

char *sim_ui_pasteboard(void)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSString *text = [[UIPasteboard generalPasteboard] string];
  char *copy = NULL;
  if (text != nil) {
    NSData *bytes = [text dataUsingEncoding:NSUTF8StringEncoding];
    copy = calloc([bytes length] + 1, 1);
    if (copy != NULL) {
      memcpy(copy, [bytes bytes], [bytes length]);
    }
  }
  [pool release];
  return copy;
}

static const char PasteboardVariable[] = "SIM_PASTEBOARD_TEXT";

void sim_ui_pasteboard_hand_over(void)
{
  char *text = sim_ui_pasteboard();
  if (text != NULL) {
    setenv(PasteboardVariable, text, 1);
  } else {
    unsetenv(PasteboardVariable);
  }
  free(text);
}

void sim_ui_pasteboard_take_over(void)
{
  const char *text = getenv(PasteboardVariable);
  if (text != NULL) {
    sim_ui_set_pasteboard(text);
    unsetenv(PasteboardVariable);
  }
}
