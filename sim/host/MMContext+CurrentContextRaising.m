/* +currentContext of a host whose context raises when asked for before it is set up, in a
 * host without +[MMServiceCenter defaultCenter]: the library's own +defaultCenter asks it. */
#import "MMServiceCenter.h"

@implementation MMContext (HostCurrentContext)
+ (MMContext *)currentContext
{
  [NSException raise:NSInternalInconsistencyException format:@"no context yet"];
  return nil;
}
@end
