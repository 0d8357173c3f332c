/* What the tweaks changed in the host's classes, as the host sees it: every method of
 * every class before and after the load, compared, and the methods Velmute is meant to
 * install looked up in both (the list is this tool's own, written from what the library
 * promises, never read from the library). */
#ifndef SIM_APP_HOOK_REPORT_H
#define SIM_APP_HOOK_REPORT_H

#import <Foundation/Foundation.h>

@interface MethodSnapshot : NSObject {
  NSMutableDictionary *_classes; /* class name -> {"-sel" / "+sel" -> NSValue(IMP)} */
}
/* Every class the runtime knows now, with the methods each defines itself. */
+ (MethodSnapshot *)take;
@end

/* The report `hooks` prints: one line per expected method, what else changed, and the
 * plugin manager's registrations. */
NSString *HookReport(MethodSnapshot *before, MethodSnapshot *after, int tweaksLoaded);

#endif
