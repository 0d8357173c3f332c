#import "app.h"
#import "address_book.h"
#import "delivery.h"
#import "hook_report.h"
#include "sim_ui_pasteboard.h"
#include "sim_device.h"
#include "sim_ui.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

void Say(NSString *line)
{
  printf("%s\n", [line UTF8String]);
  fflush(stdout);
}

void SayText(NSString *text)
{
  if ([text hasSuffix:@"\n"]) {
    text = [text substringToIndex:[text length] - 1];
  }
  Say(text);
}

NSString *TakeCString(char *text)
{
  NSString *result = text != NULL ? [NSString stringWithUTF8String:text] : nil;
  free(text);
  return result;
}

/* The plugin manager is there for the run that asks for it: installed into the device root
 * when asked, taken out when not, so a run without --plugin-manager never finds one left
 * behind by an earlier run. */
static void SetUpPluginManager(BOOL wanted)
{
  char path[4096];
  if (wanted) {
    if (sim_ui_install_plugin_manager() != 0) {
      fprintf(stderr, "WeChat: could not install the plugin manager into the device root\n");
    }
  } else if (sim_device_map_path("/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib", path, sizeof path) == 0 &&
             unlink(path) != 0 && errno != ENOENT) {
    fprintf(stderr, "WeChat: could not take the plugin manager out of the device root: %s\n", strerror(errno));
  }
}

@implementation AppSession

- (void)dealloc
{
  [book release];
  [delivery release];
  [beforeLoad release];
  [afterLoad release];
  [super dealloc];
}

+ (AppSession *)launchWithPluginManager:(BOOL)pluginManager
{
  AppSession *session = [[[AppSession alloc] init] autorelease];
  session->book = [[AddressBook stored] retain];
  session->delivery = [[Delivery alloc] init];
  [session->book loadIntoHost];
  SetUpPluginManager(pluginManager);
  session->beforeLoad = [[MethodSnapshot take] retain];
  session->tweaksLoaded = sim_load_tweaks(sim_host_bundle_identifier());
  session->afterLoad = [[MethodSnapshot take] retain];
  if (session->tweaksLoaded == 0) {
    fprintf(stderr, "WeChat: no tweak was loaded: nothing in %s/Library/MobileSubstrate/DynamicLibraries names %s.\n"
                    "  Stage Velmute first (cmake --install <build> --prefix <device root>).\n",
            sim_device_root(), sim_host_bundle_identifier());
  }
  if (sim_ui_launch() != SIM_UI_OK) {
    fprintf(stderr, "WeChat: this host cannot show its screens\n");
  }
  sim_ui_pasteboard_take_over(); /* what the run before this relaunch left on it */
  return session;
}

@end
