/* The device's pasteboard, as another app leaves it and as an export fills it. */
#import "app.h"
#import "command_handlers.h"
#include "sim_ui_pasteboard.h"

NSString *PasteCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  (void)session;
  NSString *text = [args count] == 1 ? [args objectAtIndex:0] : @"";
  if ([text length] == 0) {
    return @"paste what? paste TEXT (the rest of the line goes on the pasteboard as it is typed, quotes and all)";
  }
  if (!dryRun) {
    sim_ui_set_pasteboard([text UTF8String]);
  }
  return nil;
}

NSString *PasteboardCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  (void)session;
  NSString *stray = NoArguments(@"pasteboard", args);
  if (stray != nil || dryRun) {
    return stray;
  }
  NSString *text = TakeCString(sim_ui_pasteboard());
  SayText(text != nil ? [@"pasteboard:\n" stringByAppendingString:text] : @"the pasteboard holds no text");
  return nil;
}
