/* A defaults object whose lists raise when read: every array stored under one of the three
 * list keys or the keyword list's key comes back as an array that raises at every message, as a value another party
 * stored or a broken store might. What is stored stays as it is, and the host's own
 * -sim_storedObjectForKey: reads it untouched. */
#import <Foundation/Foundation.h>
#include <objc/runtime.h>
#include <string.h>

@interface SimRaisingList : NSArray
@end

@implementation SimRaisingList
- (void)sim_raise
{
  [NSException raise:NSInternalInconsistencyException format:@"stored list unreadable"];
}
- (NSUInteger)count
{
  [self sim_raise];
  return 0;
}
- (id)objectAtIndex:(NSUInteger)index
{
  (void)index;
  [self sim_raise];
  return nil;
}
- (void)getObjects:(id *)objects range:(NSRange)range
{
  (void)objects;
  (void)range;
  [self sim_raise];
}
@end

static IMP storedObjectForKey;

static BOOL isListKey(NSString *key)
{
  static const char *const lists[] = {"filtRoomUserListArrKey", "filtRoomListArrKey", "filtUserListArrKey",
                                               "VelmuteKeywordList"};
  const char *name = [key isKindOfClass:[NSString class]] ? [key UTF8String] : NULL;
  for (size_t i = 0; name != NULL && i < sizeof lists / sizeof lists[0]; ++i) {
    if (strcmp(name, lists[i]) == 0) {
      return YES;
    }
  }
  return NO;
}

static id raisingObjectForKey(id self, SEL cmd, NSString *key)
{
  id value = ((id (*)(id, SEL, NSString *))storedObjectForKey)(self, cmd, key);
  if (isListKey(key) && [value isKindOfClass:[NSArray class]]) {
    return [[[SimRaisingList alloc] init] autorelease];
  }
  return value;
}

@interface NSUserDefaults (SimRaisingLists)
- (id)sim_storedObjectForKey:(NSString *)key;
@end

@implementation NSUserDefaults (SimRaisingLists)
+ (void)load
{
  Method m = class_getInstanceMethod(self, @selector(objectForKey:));
  storedObjectForKey = method_setImplementation(m, (IMP)raisingObjectForKey);
}
- (id)sim_storedObjectForKey:(NSString *)key
{
  return ((id (*)(id, SEL, NSString *))storedObjectForKey)(self, @selector(objectForKey:), key);
}
@end
