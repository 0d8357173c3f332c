#import "SyncCmdHandler.h"

@implementation SIM_SYNC_CLASS (HostHandleBatch)
- (BOOL)HandleBatch:(BOOL)arg1 ShowPush:(BOOL)arg2
{
  return [self sim_handleEntry:@"HandleBatch" arg1:arg1 arg2:arg2];
}
@end
