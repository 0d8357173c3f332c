#import "CMessageMgr.h"

/* Where a message without a usable chat name is filed. */
static NSString *const SimUnknownChat = @"(unknown)";

static NSString *SimChatKey(id chat)
{
  return ([chat isKindOfClass:[NSString class]] && [chat length] > 0) ? chat : SimUnknownChat;
}

Class SimHostMessageStoreClass(void)
{
  return [CMessageMgr class];
}

@implementation CMessageMgr

- (id)init
{
  if ((self = [super init]) != nil) {
    _chats = [[NSMutableDictionary alloc] init];
    _chatOrder = [[NSMutableArray alloc] init];
    _localMessages = [[NSMutableSet alloc] init];
    _receivedMessages = [[NSMutableSet alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [_chats release];
  [_chatOrder release];
  [_localMessages release];
  [_receivedMessages release];
  [super dealloc];
}

- (void)sim_store:(id)msg inChat:(id)chat local:(BOOL)local
{
  @synchronized(self) {
    if (local) {
      _addLocalMsgCount++;
    } else {
      _addMsgCount++;
    }
  }
  if (msg == nil) {
    return;
  }
  NSString *key = SimChatKey(chat);
  @synchronized(self) {
    NSMutableArray *list = [_chats objectForKey:key];
    if (list == nil) {
      list = [NSMutableArray array];
      [_chats setObject:list forKey:key];
      [_chatOrder addObject:key];
    }
    [list addObject:msg];
    [local ? _localMessages : _receivedMessages addObject:[NSValue valueWithPointer:msg]];
  }
}

- (void)AddMsg:(NSString *)chat MsgWrap:(CMessageWrap *)msg
{
  [self sim_store:msg inChat:chat local:NO];
}

/* kind: 0 all, 1 received only, 2 local only */
- (NSArray *)sim_messagesInChat:(NSString *)chat kind:(int)kind
{
  NSMutableArray *out = [NSMutableArray array];
  @synchronized(self) {
    NSArray *list = [_chats objectForKey:SimChatKey(chat)];
    NSUInteger i;
    for (i = 0; i < [list count]; i++) {
      id msg = [list objectAtIndex:i];
      BOOL local = [_localMessages containsObject:[NSValue valueWithPointer:msg]];
      if (kind == 0 || (kind == 1 && !local) || (kind == 2 && local)) {
        [out addObject:msg];
      }
    }
  }
  return out;
}

- (NSArray *)sim_messagesInChat:(NSString *)chat
{
  return [self sim_messagesInChat:chat kind:0];
}

- (NSArray *)sim_receivedMessagesInChat:(NSString *)chat
{
  return [self sim_messagesInChat:chat kind:1];
}

- (NSArray *)sim_localMessagesInChat:(NSString *)chat
{
  return [self sim_messagesInChat:chat kind:2];
}

- (BOOL)sim_isLocalMessage:(id)msg
{
  BOOL local = NO;
  @synchronized(self) {
    local = [_localMessages containsObject:[NSValue valueWithPointer:msg]];
  }
  return local;
}

- (BOOL)sim_hasReceivedMessage:(id)msg
{
  BOOL received = NO;
  @synchronized(self) {
    received = [_receivedMessages containsObject:[NSValue valueWithPointer:msg]];
  }
  return received;
}

- (NSArray *)sim_chats
{
  NSArray *chats = nil;
  @synchronized(self) {
    chats = [[_chatOrder copy] autorelease];
  }
  return chats;
}

- (void)sim_reset
{
  @synchronized(self) {
    [_chats removeAllObjects];
    [_chatOrder removeAllObjects];
    [_localMessages removeAllObjects];
    [_receivedMessages removeAllObjects];
    _addMsgCount = 0;
    _addLocalMsgCount = 0;
  }
}

- (NSUInteger)sim_addMsgCount
{
  NSUInteger n;
  @synchronized(self) {
    n = _addMsgCount;
  }
  return n;
}

- (NSUInteger)sim_addLocalMsgCount
{
  NSUInteger n;
  @synchronized(self) {
    n = _addLocalMsgCount;
  }
  return n;
}

static NSString *SimFlatten(id value)
{
  if (value == nil) {
    return @"(no content)";
  }
  NSString *text = [value isKindOfClass:[NSString class]] ? value : [value description];
  return [[text componentsSeparatedByString:@"\n"] componentsJoinedByString:@" "];
}

- (NSString *)sim_renderChat:(NSString *)chat
{
  NSMutableString *out = [NSMutableString string];
  NSArray *list = [self sim_messagesInChat:chat];
  NSUInteger i;
  for (i = 0; i < [list count]; i++) {
    id msg = [list objectAtIndex:i];
    BOOL local = [self sim_isLocalMessage:msg];
    id content = [msg respondsToSelector:@selector(sim_content)] ? [msg sim_content] : nil;
    unsigned int type = [msg respondsToSelector:@selector(sim_type)] ? [msg sim_type] : 0;
    if (local) {
      NSString *text = [content isKindOfClass:[NSString class]] ? SimRenderNoticeMarkup(content)
                                                                 : SimFlatten(content);
      [out appendFormat:@"[local %@] %@\n", SimMsgTypeName(type), SimFlatten(text)];
    } else {
      [out appendFormat:@"[%@] %@\n", SimMsgTypeName(type), SimFlatten(content)];
    }
  }
  return out;
}
@end
