/* -AddLocalMsg:MsgWrap: of a host that reloads the sync handler's pending list while it
 * posts a local message: the list a caller read before is released, and with it every
 * message nothing else holds. */
#import "CMessageMgr.h"
#import "SyncCmdHandler.h"

@implementation CMessageMgr (HostAddLocalMsg)
- (void)AddLocalMsg:(NSString *)chat MsgWrap:(CMessageWrap *)msg
{
  [self sim_store:msg inChat:chat local:YES];
  SimHostReloadPendingLists();
}
@end
