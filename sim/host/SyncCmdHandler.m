#import "SyncCmdHandler.h"
#import "CMessageMgr.h"
#import "MMServiceCenter.h"

#ifndef SIM_HOST_NO_SYNC_HANDLER

@implementation SIM_SYNC_IMPL

- (void)dealloc
{
#ifndef SIM_HOST_NO_MSG_LIST
  [m_arrMsgList release];
#endif
  [_simLastEntryPoint release];
  [_simLastBatch release];
  [super dealloc];
}

/* Hands the pending list, as it is now, to the message store and empties it. */
- (BOOL)sim_handleEntry:(NSString *)entryPoint arg1:(BOOL)arg1 arg2:(BOOL)arg2
{
  @synchronized(self) {
    [_simLastEntryPoint release];
    _simLastEntryPoint = [entryPoint copy];
    _simLastArg1 = arg1;
    _simLastArg2 = arg2;
    _simCallCount++;
  }
#ifndef SIM_HOST_NO_MSG_LIST
  id pending = m_arrMsgList;
  if ([pending isKindOfClass:[NSArray class]]) {
    /* A snapshot: whatever AddMsg triggers must not change what this batch holds. */
    NSArray *batch = [[pending copy] autorelease];
    CMessageMgr *store = SimHostService([CMessageMgr class]);
    NSUInteger i;
    for (i = 0; i < [batch count]; i++) {
      id msg = [batch objectAtIndex:i];
      id chat = [msg respondsToSelector:@selector(sim_chat)] ? [msg sim_chat] : nil;
      if (![chat isKindOfClass:[NSString class]]) {
        chat = @"(unknown)";
      }
      [store AddMsg:chat MsgWrap:msg];
    }
    @synchronized(self) {
      [_simLastBatch release];
      _simLastBatch = [batch retain];
    }
    if (m_arrMsgList == pending) {
      if ([pending isKindOfClass:[NSMutableArray class]]) {
        [pending removeAllObjects];
      } else {
        [m_arrMsgList release];
        m_arrMsgList = [[NSMutableArray alloc] init];
      }
    }
  }
  /* Anything else in the list is left alone: the host cannot hand it on or empty it. */
#endif
  return YES;
}

#ifndef SIM_HOST_NO_BATCH_ADD_MSG
- (BOOL)BatchAddMsg:(BOOL)arg1 ShowPush:(BOOL)arg2
{
  return [self sim_handleEntry:@"BatchAddMsg" arg1:arg1 arg2:arg2];
}
#endif

#ifndef SIM_HOST_NO_HANDLE_BATCH
- (BOOL)HandleBatch:(BOOL)arg1 ShowPush:(BOOL)arg2
{
  return [self sim_handleEntry:@"HandleBatch" arg1:arg1 arg2:arg2];
}
#endif

- (void)sim_setPending:(NSArray *)messages
{
#ifndef SIM_HOST_NO_MSG_LIST
  NSMutableArray *copy = [messages isKindOfClass:[NSArray class]] ? [messages mutableCopy]
                                                                  : [[NSMutableArray alloc] init];
  [m_arrMsgList release];
  m_arrMsgList = copy;
#else
  (void)messages;
#endif
}

- (NSString *)sim_lastEntryPoint
{
  NSString *entry = nil;
  @synchronized(self) {
    entry = [[_simLastEntryPoint retain] autorelease];
  }
  return entry;
}

- (NSArray *)sim_lastBatch
{
  NSArray *batch = nil;
  @synchronized(self) {
    batch = [[_simLastBatch retain] autorelease];
  }
  return batch;
}

- (BOOL)sim_lastArg1
{
  return _simLastArg1;
}

- (BOOL)sim_lastArg2
{
  return _simLastArg2;
}

- (NSUInteger)sim_callCount
{
  return _simCallCount;
}
@end

#ifdef SIM_HOST_INHERITED_BATCH
@implementation SyncCmdHandler
@end
#endif

#endif
