#import "SyncCmdHandler.h"

@implementation SIM_SYNC_CLASS (HostBatchAddMsg)
- (BOOL)BatchAddMsg:(BOOL)batchFlag ShowPush:(BOOL)showPush
{
  return [self sim_handleEntry:@"BatchAddMsg" batchFlag:batchFlag showPush:showPush];
}
@end
