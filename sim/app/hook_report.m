/* dladdr is a GNU extension. */
#define _GNU_SOURCE
#import "hook_report.h"
#import "device_log.h"
#import "hosts.h"
#include "sim_ui.h"

#include <dlfcn.h>
#include <objc/runtime.h>
#include <string.h>
#include <stdlib.h>

/* What Velmute installs into the host: class, side, selector, and whether it adds the
 * method (the host has none) or replaces the host's. */
static const struct {
  const char *className;
  char side; /* '+' class method, '-' instance method */
  const char *selector;
  BOOL added;
} Expected[] = {
  {"MMServiceCenter", '+', "defaultCenter", NO}, /* added where the host lacks it */
  {"NewSettingViewController", '-', "willAppear", NO},
  {"NewSettingViewController", '-', "velmuteSettingController", YES},
  {"MultiSelectContactsViewController", '-', "updatePanelBtn", NO},
  {"ContactSettingViewController", '-', "reloadTableView", NO},
  {"ContactSettingViewController", '-', "addUserForFiltList:", YES},
  {"SyncCmdHandler", '-', "BatchAddMsg:ShowPush:", NO},
  {"SyncCmdHandler", '-', "HandleBatch:ShowPush:", NO},
  /* Beyond those: the contact page's switches for the user and room lists. */
  {"ContactSettingViewController", '-', "addUserForUserFiltList:", YES},
  {"ContactSettingViewController", '-', "addRoomForRoomFiltList:", YES},
  /* Then the contact page's timed row. */
  {"ContactSettingViewController", '-', "velmuteTimedBlock", YES},
};

static void AddMethods(NSMutableDictionary *into, Class cls, char side)
{
  unsigned int count = 0;
  Method *methods = class_copyMethodList(cls, &count);
  unsigned int i;
  for (i = 0; i < count; i++) {
    NSString *key = [NSString stringWithFormat:@"%c%s", side, sel_getName(method_getName(methods[i]))];
    [into setObject:[NSValue valueWithPointer:(const void *)method_getImplementation(methods[i])] forKey:key];
  }
  free(methods);
}

@implementation MethodSnapshot

- (void)dealloc
{
  [_classes release];
  [super dealloc];
}

+ (MethodSnapshot *)take
{
  MethodSnapshot *snapshot = [[[MethodSnapshot alloc] init] autorelease];
  snapshot->_classes = [[NSMutableDictionary alloc] init];
  int count = objc_getClassList(NULL, 0);
  Class *classes = malloc(sizeof(Class) * (size_t)(count > 0 ? count : 1));
  count = objc_getClassList(classes, count);
  int i;
  for (i = 0; i < count; i++) {
    NSMutableDictionary *methods = [NSMutableDictionary dictionary];
    AddMethods(methods, classes[i], '-');
    AddMethods(methods, object_getClass((id)classes[i]), '+');
    [snapshot->_classes setObject:methods forKey:[NSString stringWithUTF8String:class_getName(classes[i])]];
  }
  free(classes);
  return snapshot;
}

- (NSDictionary *)methodsOf:(NSString *)className
{
  return [_classes objectForKey:className];
}

- (NSArray *)classNames
{
  return [[_classes allKeys] sortedArrayUsingSelector:@selector(compare:)];
}

@end

/* The class that defines `key` for `className` (itself or an ancestor), as of `snapshot`. */
static NSString *Definer(MethodSnapshot *snapshot, NSString *className, NSString *key)
{
  Class cls = objc_getClass([className UTF8String]);
  for (; cls != Nil; cls = class_getSuperclass(cls)) {
    NSString *name = [NSString stringWithUTF8String:class_getName(cls)];
    if ([[snapshot methodsOf:name] objectForKey:key] != nil) {
      return name;
    }
  }
  return nil;
}

/* The file of the library `address` lies in ("Velmute.dylib"), nil when none. */
static NSString *LibraryOf(const void *address)
{
  Dl_info info;
  if (address == NULL || dladdr(address, &info) == 0 || info.dli_fname == NULL) {
    return nil;
  }
  const char *slash = strrchr(info.dli_fname, '/');
  return [NSString stringWithUTF8String:slash != NULL ? slash + 1 : info.dli_fname];
}

/* Whether the code at `address` came with a tweak (a library the loader opened from
 * DynamicLibraries): Foundation also adds methods on its own while it runs. */
static BOOL FromTweak(const void *address)
{
  Dl_info info;
  return address != NULL && dladdr(address, &info) != 0 && info.dli_fname != NULL &&
         strstr(info.dli_fname, "/DynamicLibraries/") != NULL;
}

static NSString *Outcome(MethodSnapshot *before, MethodSnapshot *after, NSString *className, NSString *key,
                         NSString *name, BOOL added)
{
  if ([before methodsOf:className] == nil) {
    return [NSString stringWithFormat:@"not installed: the host has no class %@", className];
  }
  id then = [[before methodsOf:className] objectForKey:key];
  id now = [[after methodsOf:className] objectForKey:key];
  NSString *inherited = then == nil ? Definer(before, className, key) : nil;
  if (now != nil && ![now isEqual:then]) {
    NSString *from = LibraryOf([now pointerValue]);
    NSString *by = from != nil ? [NSString stringWithFormat:@" by %@", from] : @"";
    if (then != nil) {
      return [@"replaced" stringByAppendingString:by];
    }
    return inherited != nil ? [NSString stringWithFormat:@"replaced%@ (overrides the one %@ has)", by, inherited]
                            : [@"added" stringByAppendingString:by];
  }
  if (then == nil && inherited == nil && !added) {
    return [NSString stringWithFormat:@"not installed: the host has no %@", name];
  }
  if (added && then != nil) {
    return @"not installed: the host already has it";
  }
  if (added) {
    return @"not installed: not added";
  }
  return @"not installed: the host's method is unchanged";
}

/* Methods a tweak changed or added outside the expected list, and classes that appeared. */
static NSArray *OtherChanges(MethodSnapshot *before, MethodSnapshot *after, NSSet *expected)
{
  NSMutableArray *lines = [NSMutableArray array];
  for (NSString *className in [after classNames]) {
    NSDictionary *then = [before methodsOf:className];
    NSDictionary *now = [after methodsOf:className];
    if (then == nil) {
      Class cls = objc_getClass([className UTF8String]);
      Class super_ = cls != Nil ? class_getSuperclass(cls) : Nil;
      NSString *from = LibraryOf([[[now allValues] lastObject] pointerValue]);
      [lines addObject:[NSString stringWithFormat:@"  class %@ (a %s) defined, %lu methods%@", className,
                                                  super_ != Nil ? class_getName(super_) : "root class",
                                                  (unsigned long)[now count],
                                                  from != nil ? [NSString stringWithFormat:@", code in %@", from] : @""]];
      continue;
    }
    for (NSString *key in [[now allKeys] sortedArrayUsingSelector:@selector(compare:)]) {
      NSString *full = [NSString stringWithFormat:@"%@ %@", className, key];
      id old = [then objectForKey:key];
      if ([expected containsObject:full] || [old isEqual:[now objectForKey:key]] ||
          !FromTweak([[now objectForKey:key] pointerValue])) {
        continue;
      }
      [lines addObject:[NSString stringWithFormat:@"  %c[%@ %@] %@", [key characterAtIndex:0], className,
                                                  [key substringFromIndex:1], old != nil ? @"replaced" : @"added"]];
    }
  }
  return lines;
}

static NSString *PluginManagerLine(void)
{
  int count = sim_ui_plugin_registration_count();
  if (count < 0) {
    return @"Plugin manager: not loaded (no wcplugins.dylib in the device root), so nothing could register (run with --plugin-manager to install it)";
  }
  NSMutableArray *lines = [NSMutableArray arrayWithObject:
      [NSString stringWithFormat:@"Plugin manager: loaded, %d registration%s received", count, count == 1 ? "" : "s"]];
  int i;
  for (i = 0; i < count; i++) {
    char *record = sim_ui_plugin_record(i);
    NSString *text = record != NULL ? [NSString stringWithUTF8String:record] : @"";
    free(record);
    [lines addObject:[NSString stringWithFormat:@"  %@", [[text componentsSeparatedByString:@"\t"]
                                                                   componentsJoinedByString:@"  "]]];
  }
  return [lines componentsJoinedByString:@"\n"];
}

NSString *HookReport(MethodSnapshot *before, MethodSnapshot *after, int tweaksLoaded)
{
  NSMutableArray *lines = [NSMutableArray array];
  [lines addObject:[NSString stringWithFormat:@"Host: %s; tweaks loaded: %d", HostVariant(), tweaksLoaded]];
  [lines addObject:@"Methods Velmute installs, as the host has them now:"];
  NSMutableSet *expected = [NSMutableSet set];
  size_t i;
  for (i = 0; i < sizeof Expected / sizeof Expected[0]; i++) {
    NSString *className = [NSString stringWithUTF8String:Expected[i].className];
    NSString *key = [NSString stringWithFormat:@"%c%s", Expected[i].side, Expected[i].selector];
    [expected addObject:[NSString stringWithFormat:@"%@ %@", className, key]];
    NSString *name = [NSString stringWithFormat:@"%c[%@ %s]", Expected[i].side, className, Expected[i].selector];
    [lines addObject:[NSString stringWithFormat:@"  %-56s %@", [name UTF8String],
                                                Outcome(before, after, className, key, name, Expected[i].added)]];
  }
  NSArray *others = OtherChanges(before, after, expected);
  [lines addObject:[others count] > 0 ? @"Also changed by the load:" : @"Nothing else changed by the load."];
  [lines addObjectsFromArray:others];
  [lines addObject:PluginManagerLine()];
  NSArray *logged = DeviceLogLines(YES);
  [lines addObject:[logged count] > 0 ? [NSString stringWithFormat:@"The device's log since launch (%s):", DeviceLogPath]
                                      : @"Nothing in the device's log since launch."];
  for (NSString *line in logged) {
    [lines addObject:[@"  " stringByAppendingString:line]];
  }
  return [lines componentsJoinedByString:@"\n"];
}
