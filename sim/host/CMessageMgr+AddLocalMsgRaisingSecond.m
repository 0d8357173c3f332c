/* -AddLocalMsg:MsgWrap: of a host whose message store refuses every second local message
 * (the second, the fourth, ...) by raising, as a store busy writing might: in a batch with
 * two notices the first is stored and the second raises. */
#import "CMessageMgr.h"

@implementation CMessageMgr (HostAddLocalMsg)
- (void)AddLocalMsg:(NSString *)chat MsgWrap:(CMessageWrap *)msg
{
  static NSUInteger calls = 0;
  BOOL refuse;
  @synchronized([CMessageMgr class]) {
    refuse = ++calls % 2 == 0;
  }
  if (refuse) {
    [NSException raise:NSInternalInconsistencyException format:@"message store busy: %@ not stored", chat];
  }
  [self sim_store:msg inChat:chat local:YES];
}
@end
