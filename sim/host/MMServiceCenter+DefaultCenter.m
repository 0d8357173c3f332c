#import "MMServiceCenter.h"

@implementation MMServiceCenter (HostDefaultCenter)
+ (MMServiceCenter *)defaultCenter
{
  return SimHostServiceCenter();
}
@end
