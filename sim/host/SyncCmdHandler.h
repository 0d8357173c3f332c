#import <Foundation/Foundation.h>
#include "sim_host_variant.h"

#ifndef SIM_HOST_NO_SYNC_HANDLER

/* In the inherited variant everything lives in a superclass and SyncCmdHandler adds
 * nothing, as in hosts where the handler was split. */
#ifdef SIM_HOST_INHERITED_BATCH
#define SIM_SYNC_IMPL SyncCmdHandlerBase
#else
#define SIM_SYNC_IMPL SyncCmdHandler
#endif

@interface SIM_SYNC_IMPL : NSObject {
#ifndef SIM_HOST_NO_MSG_LIST
  NSMutableArray *m_arrMsgList;
#endif
  NSString *_simLastEntryPoint;
  NSArray *_simLastBatch;
  BOOL _simLastArg1;
  BOOL _simLastArg2;
  NSUInteger _simCallCount;
}
#ifndef SIM_HOST_NO_BATCH_ADD_MSG
- (BOOL)BatchAddMsg:(BOOL)arg1 ShowPush:(BOOL)arg2;
#endif
#ifndef SIM_HOST_NO_HANDLE_BATCH
- (BOOL)HandleBatch:(BOOL)arg1 ShowPush:(BOOL)arg2;
#endif

/* Puts a mutable copy of `messages` into m_arrMsgList (no-op without the ivar). */
- (void)sim_setPending:(NSArray *)messages;
/* "BatchAddMsg" / "HandleBatch", nil before the first call. */
- (NSString *)sim_lastEntryPoint;
- (BOOL)sim_lastArg1;
- (BOOL)sim_lastArg2;
/* What the last call handed to the message store, in order (nil before the first). */
- (NSArray *)sim_lastBatch;
/* Calls of either entry point. */
- (NSUInteger)sim_callCount;
@end

#ifdef SIM_HOST_INHERITED_BATCH
@interface SyncCmdHandler : SyncCmdHandlerBase
@end
#endif

#endif
