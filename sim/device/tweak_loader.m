/* MobileSubstrate-style loading of the tweaks staged in the device root. */
#import <Foundation/Foundation.h>
#include "sim_device.h"

#include <dlfcn.h>
#include <stdio.h>

static NSString *const SimTweakDir = @"/Library/MobileSubstrate/DynamicLibraries";

static BOOL SimFilterMatches(NSDictionary *plist, NSString *bundleId)
{
  id filter = [plist isKindOfClass:[NSDictionary class]] ? [plist objectForKey:@"Filter"] : nil;
  id bundles = [filter isKindOfClass:[NSDictionary class]] ? [filter objectForKey:@"Bundles"] : nil;
  return [bundles isKindOfClass:[NSArray class]] && [bundles containsObject:bundleId];
}

int sim_load_tweaks(const char *bundleIdentifier)
{
  const char *root = sim_device_root();
  if (root == NULL || bundleIdentifier == NULL) {
    fprintf(stderr, "sim_load_tweaks: %s\n", root == NULL ? "device not booted" : "no bundle identifier");
    return -1;
  }
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSString *bundleId = [NSString stringWithUTF8String:bundleIdentifier];
  NSString *dir = [[NSString stringWithUTF8String:root] stringByAppendingString:SimTweakDir];
  NSArray *entries = [[NSFileManager defaultManager] contentsOfDirectoryAtPath:dir error:NULL];
  if (entries == nil) {
    fprintf(stderr, "sim_load_tweaks: cannot read %s\n", [dir UTF8String]);
    [pool release];
    return -1;
  }
  entries = [entries sortedArrayUsingSelector:@selector(compare:)];
  int loaded = 0;
  BOOL failed = NO;
  NSUInteger i;
  for (i = 0; i < [entries count]; i++) {
    NSString *entry = [entries objectAtIndex:i];
    if (![[entry pathExtension] isEqualToString:@"plist"]) {
      continue;
    }
    NSString *name = [entry stringByDeletingPathExtension];
    NSDictionary *plist = [NSDictionary dictionaryWithContentsOfFile:[dir stringByAppendingPathComponent:entry]];
    if (plist == nil) {
      fprintf(stderr, "sim_load_tweaks: %s is not a property list, skipped\n", [entry UTF8String]);
      continue;
    }
    if (!SimFilterMatches(plist, bundleId)) {
      continue;
    }
    /* The device path: the dlopen mapping puts it under the root. */
    NSString *devicePath = [NSString stringWithFormat:@"%@/%@.dylib", SimTweakDir, name];
    if (dlopen([devicePath UTF8String], RTLD_NOW | RTLD_GLOBAL) == NULL) {
      const char *err = dlerror();
      fprintf(stderr, "sim_load_tweaks: %s: %s\n", [devicePath UTF8String], err != NULL ? err : "dlopen failed");
      failed = YES;
      continue;
    }
    loaded++;
  }
  [pool release];
  return failed ? -1 : loaded;
}
