/* A host that split its handler: the pending list and both entry points live in
 * SyncCmdHandlerBase, and SyncCmdHandler adds nothing. */
#define SIM_SYNC_CLASS SyncCmdHandlerBase
#import "SyncCmdHandler.m"
#import "SyncCmdHandler+BatchAddMsg.m"
#import "SyncCmdHandler+HandleBatch.m"

@interface SyncCmdHandler : SyncCmdHandlerBase
@end

@implementation SyncCmdHandler
@end
