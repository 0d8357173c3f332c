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
  BOOL _simLastArg1;
  BOOL _simLastArg2;
  NSUInteger _simCallCount;
}
/* Puts a mutable copy of `messages` into m_arrMsgList (no-op without the ivar). */
- (void)sim_setPending:(NSArray *)messages;
/* Replaces m_arrMsgList with a new array of new messages with the same fields (other
 * elements are kept as they are), as a host reloading its list from its records. */
- (void)sim_reloadPending;
/* What both entry points do: hands the pending list to the message store and empties it. */
- (BOOL)sim_handleEntry:(NSString *)entryPoint arg1:(BOOL)arg1 arg2:(BOOL)arg2;
/* "BatchAddMsg" / "HandleBatch", nil before the first call. */
- (NSString *)sim_lastEntryPoint;
- (BOOL)sim_lastArg1;
- (BOOL)sim_lastArg2;
/* What the last call handed to the message store, in order (nil before the first). */
- (NSArray *)sim_lastBatch;
/* Calls of either entry point. */
- (NSUInteger)sim_callCount;
@end

@interface SIM_SYNC_CLASS (HostBatchAddMsg)
- (BOOL)BatchAddMsg:(BOOL)arg1 ShowPush:(BOOL)arg2;
@end
@interface SIM_SYNC_CLASS (HostHandleBatch)
- (BOOL)HandleBatch:(BOOL)arg1 ShowPush:(BOOL)arg2;
@end

/* -sim_reloadPending on every handler alive now. */
SIM_HOST_INTERNAL void SimHostReloadPendingLists(void);
