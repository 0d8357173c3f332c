/* What the WeChat program's parts share: one running app (the device booted, the tweaks
 * loaded, the UI launched), its address book and what was delivered into it. */
#ifndef SIM_APP_H
#define SIM_APP_H

#import <Foundation/Foundation.h>

@class AddressBook;
@class Delivery;
@class MethodSnapshot;

/* One running app. Commands act on it; the shell and the scenario runner drive them. */
@interface AppSession : NSObject {
@public
  AddressBook *book;
  Delivery *delivery;
  MethodSnapshot *beforeLoad; /* the host's methods before the tweaks loaded */
  MethodSnapshot *afterLoad;
  int tweaksLoaded;          /* sim_load_tweaks' count, -1 on a failure */
  BOOL relaunchRequested;    /* `relaunch`: the driver starts a new process */
  BOOL quitRequested;
}
/* Loads the address book into the host, the tweaks, then launches the UI. */
+ (AppSession *)launchWithPluginManager:(BOOL)pluginManager;
@end

/* Forgets what the app stored in the device root: the host's user defaults (Velmute's
 * settings among them) and the address book, which starts again from the built-in one.
 * Says what it did; NO when something could not be removed. */
BOOL ResetDevice(void);

/* Prints a line (UTF-8) to stdout. */
void Say(NSString *line);
/* Prints every line of `text` (a trailing line break is dropped). */
void SayText(NSString *text);

/* A malloc'd C string from the sim's C view, as an NSString; frees it. nil for NULL. */
NSString *TakeCString(char *text);

#endif
