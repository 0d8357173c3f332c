#import "SyncCmdHandler.h"
#import "CMessageMgr.h"
#import "MMServiceCenter.h"

/* Live handlers, unretained: each joins in -init and leaves in -dealloc, both under a lock
 * on the class, which is recursive (a reload may release the last hold on a handler). */
static NSMutableSet *liveHandlers;

void SimHostReloadPendingLists(void)
{
  @synchronized([SIM_SYNC_CLASS class]) {
    NSArray *handlers = [liveHandlers allObjects];
    NSUInteger i;
    for (i = 0; i < [handlers count]; i++) {
      NSValue *handler = [handlers objectAtIndex:i];
      if ([liveHandlers containsObject:handler]) {
        [(SIM_SYNC_CLASS *)[handler pointerValue] sim_reloadPending];
      }
    }
  }
}

@implementation SIM_SYNC_CLASS

- (id)init
{
  if ((self = [super init]) != nil) {
    @synchronized([SIM_SYNC_CLASS class]) {
      if (liveHandlers == nil) {
        liveHandlers = [[NSMutableSet alloc] init];
      }
      [liveHandlers addObject:[NSValue valueWithPointer:self]];
    }
  }
  return self;
}

- (void)dealloc
{
  @synchronized([SIM_SYNC_CLASS class]) {
    [liveHandlers removeObject:[NSValue valueWithPointer:self]];
  }
#ifndef SIM_SYNC_WITHOUT_LIST
  [m_arrMsgList release];
#endif
  [_simLastEntryPoint release];
  [_simLastBatch release];
  [super dealloc];
}

- (BOOL)sim_handleEntry:(NSString *)entryPoint batchFlag:(BOOL)batchFlag showPush:(BOOL)showPush
{
  @synchronized(self) {
    [_simLastEntryPoint release];
    _simLastEntryPoint = [entryPoint copy];
    _simLastBatchFlag = batchFlag;
    _simLastShowPush = showPush;
    _simCallCount++;
  }
#ifndef SIM_SYNC_WITHOUT_LIST
  id pending = m_arrMsgList;
  if ([pending isKindOfClass:[NSArray class]]) {
    /* A snapshot: whatever AddMsg triggers must not change what this batch holds. */
    NSArray *batch = [[pending copy] autorelease];
    CMessageMgr *store = SimHostService(SimHostMessageStoreClass());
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

- (void)sim_setPending:(NSArray *)messages
{
#ifndef SIM_SYNC_WITHOUT_LIST
  NSMutableArray *copy = [messages isKindOfClass:[NSArray class]] ? [messages mutableCopy]
                                                                  : [[NSMutableArray alloc] init];
  [m_arrMsgList release];
  m_arrMsgList = copy;
#else
  (void)messages;
#endif
}

- (void)sim_reloadPending
{
#ifndef SIM_SYNC_WITHOUT_LIST
  if (![m_arrMsgList isKindOfClass:[NSArray class]]) {
    return;
  }
  NSMutableArray *reloaded = [[NSMutableArray alloc] init];
  NSUInteger i;
  for (i = 0; i < [m_arrMsgList count]; i++) {
    id msg = [m_arrMsgList objectAtIndex:i];
    [reloaded addObject:[msg isKindOfClass:[CMessageWrap class]] ? [msg sim_duplicate] : msg];
  }
  [m_arrMsgList release];
  m_arrMsgList = reloaded;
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

- (BOOL)sim_lastBatchFlag
{
  return _simLastBatchFlag;
}

- (BOOL)sim_lastShowPush
{
  return _simLastShowPush;
}

- (NSUInteger)sim_callCount
{
  return _simCallCount;
}
@end
