#import <Foundation/Foundation.h>
#include "sim_host_internal.h"

/* The class the pending list and the entry points live on. SyncCmdHandler itself, except
 * in SyncCmdHandlerBase.m, which builds them into a superclass the way hosts that split the
 * handler do. */
#ifndef SIM_SYNC_CLASS
#define SIM_SYNC_CLASS SyncCmdHandler
#endif

@interface SIM_SYNC_CLASS : NSObject {
#ifndef SIM_SYNC_WITHOUT_LIST /* SyncCmdHandlerWithoutList.m: a host without the ivar */
  NSMutableArray *m_arrMsgList;
#endif
  NSString *_simLastEntryPoint;
  NSArray *_simLastBatch;
  BOOL _simLastBatchFlag;
  BOOL _simLastShowPush;
  NSUInteger _simCallCount;
}
/* Puts a mutable copy of `messages` into m_arrMsgList (no-op without the ivar). */
- (void)sim_setPending:(NSArray *)messages;
/* Replaces m_arrMsgList with a new array of new messages with the same fields (other
 * elements are kept as they are), as a host reloading its list from its records. */
- (void)sim_reloadPending;
/* What both entry points do: hands the pending list to the message store and empties it. */
- (BOOL)sim_handleEntry:(NSString *)entryPoint batchFlag:(BOOL)batchFlag showPush:(BOOL)showPush;
/* "BatchAddMsg" / "HandleBatch", nil before the first call. */
- (NSString *)sim_lastEntryPoint;
- (BOOL)sim_lastBatchFlag;
- (BOOL)sim_lastShowPush;
/* What the last call handed to the message store, in order (nil before the first). */
- (NSArray *)sim_lastBatch;
/* Calls of either entry point. */
- (NSUInteger)sim_callCount;
@end

@interface SIM_SYNC_CLASS (HostBatchAddMsg)
- (BOOL)BatchAddMsg:(BOOL)batchFlag ShowPush:(BOOL)showPush;
@end
@interface SIM_SYNC_CLASS (HostHandleBatch)
- (BOOL)HandleBatch:(BOOL)batchFlag ShowPush:(BOOL)showPush;
@end

/* -sim_reloadPending on every handler alive now. */
SIM_HOST_INTERNAL void SimHostReloadPendingLists(void);
