/* An alert on top: what it shows, as a model and as text, and the user's taps and typing. */
#import "SimScreen.h"

#include "sim_ui_alert.h"

static NSString *StyleName(UIAlertActionStyle style)
{
  switch (style) {
  case UIAlertActionStyleCancel:
    return @"cancel";
  case UIAlertActionStyleDestructive:
    return @"destructive";
  default:
    return @"default";
  }
}

/* The screen the alert covers: the top page of what presents it. */
static UIViewController *Covered(UIAlertController *alert)
{
  UIViewController *below = [alert presentingViewController];
  if ([below isKindOfClass:[UINavigationController class]]) {
    UIViewController *top = [(UINavigationController *)below topViewController];
    below = top != nil ? top : below;
  }
  return below;
}

NSDictionary *SimAlertScreenModel(UIAlertController *alert)
{
  NSMutableArray *fields = [NSMutableArray array];
  for (UITextField *field in [alert textFields]) {
    NSMutableDictionary *shown = [NSMutableDictionary dictionaryWithObject:SimShownText([field text]) forKey:@"text"];
    if ([field placeholder] != nil) {
      [shown setObject:SimShownText([field placeholder]) forKey:@"placeholder"];
    }
    [fields addObject:shown];
  }
  NSMutableArray *actions = [NSMutableArray array];
  for (UIAlertAction *action in [alert actions]) {
    [actions addObject:[NSDictionary dictionaryWithObjectsAndKeys:SimShownText([action title]), @"title",
                                                                  StyleName([action style]), @"style",
                                                                  [NSNumber numberWithBool:[action isEnabled]],
                                                                  @"enabled", nil]];
  }
  NSMutableDictionary *shownAlert = [NSMutableDictionary dictionaryWithObjectsAndKeys:SimShownText([alert title]),
                                                                                      @"title", fields, @"fields",
                                                                                      actions, @"actions", nil];
  if ([alert message] != nil) {
    [shownAlert setObject:SimShownText([alert message]) forKey:@"message"];
  }
  if ([alert preferredStyle] == UIAlertControllerStyleActionSheet) {
    [shownAlert setObject:@"sheet" forKey:@"style"];
  }
  /* Nothing of the covered screen can be tapped: it is only drawn, dimmed, below. */
  NSMutableDictionary *model = [NSMutableDictionary dictionaryWithObjectsAndKeys:SimShownText([alert title]), @"title",
                                                                                 [NSArray array], @"sections",
                                                                                 shownAlert, @"alert", nil];
  UIViewController *covered = Covered(alert);
  if (covered != nil && covered != alert) {
    [model setObject:SimScreenModel(covered) forKey:@"covered"];
  }
  return model;
}

NSString *SimDrawAlert(NSDictionary *alert)
{
  NSMutableString *text = [NSMutableString string];
  /* An action sheet rises from the bottom; its buttons are tapped as an alert's. */
  BOOL sheet = [[alert objectForKey:@"style"] isEqual:@"sheet"];
  [text appendFormat:@"%@: %@\n", sheet ? @"sheet" : @"alert", SimShownText([alert objectForKey:@"title"])];
  if ([alert objectForKey:@"message"] != nil) {
    [text appendFormat:@"message: %@\n", SimShownText([alert objectForKey:@"message"])];
  }
  for (NSDictionary *field in [alert objectForKey:@"fields"]) {
    NSString *typed = SimShownText([field objectForKey:@"text"]);
    NSString *placeholder = [field objectForKey:@"placeholder"];
    [text appendFormat:@"field: \"%@\"%@\n", typed,
                       [typed length] == 0 && placeholder != nil ? [NSString stringWithFormat:@" (%@)", placeholder]
                                                                 : @""];
  }
  NSMutableArray *titles = [NSMutableArray array];
  for (NSDictionary *action in [alert objectForKey:@"actions"]) {
    [titles addObject:SimShownText([action objectForKey:@"title"])];
  }
  [text appendFormat:@"buttons: %@\n", [titles componentsJoinedByString:@" | "]];
  return text;
}

int SimTapAlert(UIAlertController *alert, NSString *title)
{
  for (UIAlertAction *action in [alert actions]) {
    if ([SimShownText([action title]) isEqualToString:title]) {
      return [alert sim_tapAction:action] ? SIM_UI_OK : SIM_UI_WRONG_KIND;
    }
  }
  return SIM_UI_NOT_FOUND;
}

int sim_ui_type(const char *text)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  UIViewController *screen = SimTopScreen();
  int result = SIM_UI_OK;
  if (screen == nil) {
    result = SIM_UI_NO_SCREEN;
  } else if (![screen isKindOfClass:[UIAlertController class]] ||
             [[(UIAlertController *)screen textFields] count] == 0) {
    result = SIM_UI_NOT_FOUND;
  } else {
    UITextField *field = [[(UIAlertController *)screen textFields] objectAtIndex:0];
    [field setText:text != NULL ? [NSString stringWithUTF8String:text] : @""];
  }
  [pool drain];
  return result;
}
