/* -m_nsContent of a host whose message records raise when their text is asked for, as a
 * record the host is still filling in, or a broken one, might. */
#import "CMessageWrap.h"

@implementation CMessageWrap (HostContent)
- (id)m_nsContent
{
  [NSException raise:NSInternalInconsistencyException format:@"message content not ready"];
  return nil;
}
@end
