#import "SyncCmdHandler.h"

@implementation SIM_SYNC_CLASS (HostBatchAddMsg)
- (BOOL)BatchAddMsg:(BOOL)arg1 ShowPush:(BOOL)arg2
{
  return [self sim_handleEntry:@"BatchAddMsg" arg1:arg1 arg2:arg2];
}
@end
