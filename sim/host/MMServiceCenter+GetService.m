#import "MMServiceCenter.h"

@implementation MMServiceCenter (HostGetService)
- (id)getService:(Class)serviceClass
{
  return [self sim_service:serviceClass];
}
@end
