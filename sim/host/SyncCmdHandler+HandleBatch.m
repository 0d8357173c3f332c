#import "SyncCmdHandler.h"

@implementation SIM_SYNC_CLASS (HostHandleBatch)
- (BOOL)HandleBatch:(BOOL)batchFlag ShowPush:(BOOL)showPush
{
  return [self sim_handleEntry:@"HandleBatch" batchFlag:batchFlag showPush:showPush];
}
@end
