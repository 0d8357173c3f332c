#import "MMServiceCenter.h"
#include <pthread.h>
#include <objc/runtime.h>

static MMServiceCenter *sharedCenter;
static pthread_once_t sharedCenterOnce = PTHREAD_ONCE_INIT;

static void SimMakeServiceCenter(void)
{
  sharedCenter = [[MMServiceCenter alloc] init];
}

MMServiceCenter *SimHostServiceCenter(void)
{
  pthread_once(&sharedCenterOnce, SimMakeServiceCenter);
  return sharedCenter;
}

id SimHostService(Class serviceClass)
{
  return [SimHostServiceCenter() sim_service:serviceClass];
}

@implementation MMServiceCenter

- (id)init
{
  if ((self = [super init]) != nil) {
    _services = [[NSMutableDictionary alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [_services release];
  [super dealloc];
}

- (id)sim_service:(Class)serviceClass
{
  /* Anything but a class object gets nil, as a lookup of an unknown service would. */
  if (serviceClass == Nil || !class_isMetaClass(object_getClass((id)serviceClass))) {
    return nil;
  }
  NSString *key = NSStringFromClass(serviceClass);
  id service = nil;
  @synchronized(self) {
    service = [_services objectForKey:key];
    if (service == nil) {
      service = [[serviceClass alloc] init];
      if (service != nil) {
        [_services setObject:service forKey:key];
        [service release];
      }
    }
  }
  return service;
}
@end
