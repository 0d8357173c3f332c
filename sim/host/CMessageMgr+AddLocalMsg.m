#import "CMessageMgr.h"

@implementation CMessageMgr (HostAddLocalMsg)
- (void)AddLocalMsg:(NSString *)chat MsgWrap:(CMessageWrap *)msg
{
  [self sim_store:msg inChat:chat local:YES];
}
@end
