#import "MMServiceCenter.h"

@implementation MMContext (HostGetService)
- (id)getService:(Class)serviceClass
{
  return [SimHostServiceCenter() sim_service:serviceClass];
}
@end
