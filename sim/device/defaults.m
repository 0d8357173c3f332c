/* C access to the host's standard user defaults, for set-up code in C and C++. */
#import <Foundation/Foundation.h>
#include "sim_device.h"

static NSString *SimString(const char *s)
{
  return s != NULL ? [NSString stringWithUTF8String:s] : nil;
}

void sim_defaults_set_bool(const char *key, int value)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  [defaults setBool:(value != 0) forKey:SimString(key)];
  [defaults synchronize];
  [pool release];
}

void sim_defaults_set_string(const char *key, const char *value)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  [defaults setObject:SimString(value) forKey:SimString(key)];
  [defaults synchronize];
  [pool release];
}

void sim_defaults_set_string_array(const char *key, const char *const *values, size_t count)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSMutableArray *array = [NSMutableArray array];
  size_t i;
  for (i = 0; i < count; i++) {
    NSString *s = SimString(values[i]);
    if (s != nil) {
      [array addObject:s];
    }
  }
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  [defaults setObject:array forKey:SimString(key)];
  [defaults synchronize];
  [pool release];
}

void sim_defaults_remove(const char *key)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  [defaults removeObjectForKey:SimString(key)];
  [defaults synchronize];
  [pool release];
}

void sim_defaults_clear(void)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  [defaults removePersistentDomainForName:[[NSProcessInfo processInfo] processName]];
  [defaults synchronize];
  [pool release];
}
