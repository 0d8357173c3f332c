/* Commands on an alert on the top screen: typing into its text field (its buttons are
 * tapped by title with tap). */
#import "app.h"
#import "command_handlers.h"
#import "words.h"
#include "sim_ui_alert.h"

NSString *TypeCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  if ([args count] == 0 || [args indexOfObject:[NSNull null]] != NSNotFound) {
    return @"type what? type TEXT (into the text field of the alert on top; quote it to keep spaces, \"\" types "
           @"nothing)";
  }
  if (dryRun) {
    return nil;
  }
  NSString *text = JoinWords(args);
  int result = sim_ui_type([text UTF8String]);
  if (result == SIM_UI_NO_SCREEN) {
    return @"the app shows no screen";
  }
  if (result != SIM_UI_OK) {
    NSString *title = TakeCString(sim_ui_top_title());
    return [NSString stringWithFormat:@"no alert with a text field on this screen (%@): tap what opens one first",
                                      title != nil ? title : @""];
  }
  NSString *drawn = TakeCString(sim_ui_draw());
  SayText(drawn != nil ? drawn : @"(no screen)");
  return nil;
}
