#import "delivery.h"
#import "CMessageMgr.h"
#import "CMessageWrap.h"
#import "SyncCmdHandler.h"
#import "address_book.h"
#import "hosts.h"
#import "words.h"

#include <objc/runtime.h>

/* One delivered message and what we sent. */
@interface SentMessage : NSObject {
@public
  CMessageWrap *msg;
  NSString *chat;
  NSString *member;
  NSString *text;
  unsigned int batch;
  BOOL untaken; /* the host had no pending list to take it from */
}
@end

@implementation SentMessage
- (void)dealloc
{
  [msg release];
  [chat release];
  [member release];
  [text release];
  [super dealloc];
}
@end

static const struct {
  const char *name;
  unsigned int type;
} MessageTypes[] = {
  {"text", SimMsgTypeText},   {"image", SimMsgTypeImage},     {"voice", SimMsgTypeVoice},
  {"video", SimMsgTypeVideo}, {"sticker", SimMsgTypeSticker}, {"app", SimMsgTypeApp},
};

static BOOL ParseFlag(NSString *word, BOOL *flag)
{
  if ([word isEqualToString:@"YES"] || [word isEqualToString:@"NO"]) {
    *flag = [word isEqualToString:@"YES"];
    return YES;
  }
  return NO;
}

NSInteger ParseEntryPoint(NSArray *words, EntryPoint *entry, NSString **error)
{
  entry->handleBatch = NO;
  entry->batchFlag = YES;
  entry->showPush = YES;
  if ([words count] == 0 || ![[words objectAtIndex:0] isEqual:@"via"]) {
    return 0;
  }
  NSString *how = [words count] > 1 ? [words objectAtIndex:1] : nil;
  NSArray *parts = [how isKindOfClass:[NSString class]] ? [how componentsSeparatedByString:@":"] : nil;
  NSString *name = [parts count] > 0 ? [parts objectAtIndex:0] : nil;
  BOOL known = [name isEqualToString:@"BatchAddMsg"] || [name isEqualToString:@"HandleBatch"];
  if (!known || [parts count] > 2 || ([parts count] == 2 && !ParseFlag([parts objectAtIndex:1], &entry->batchFlag))) {
    *error = @"via takes BatchAddMsg or HandleBatch, optionally with :YES or :NO (via HandleBatch:NO ShowPush:YES)";
    return -1;
  }
  entry->handleBatch = [name isEqualToString:@"HandleBatch"];
  NSInteger used = 2;
  if ([words count] > 2 && [[words objectAtIndex:2] isKindOfClass:[NSString class]] &&
      [[words objectAtIndex:2] hasPrefix:@"ShowPush:"]) {
    if (!ParseFlag([[words objectAtIndex:2] substringFromIndex:9], &entry->showPush)) {
      *error = @"ShowPush: takes YES or NO";
      return -1;
    }
    used = 3;
  }
  return used;
}

/* Resolves `name`; a failure says how the name is quoted when the words after it would
 * have made a contact's name. */
static NSString *Resolve(NSString *name, NSArray *words, NSUInteger at, AddressBook *book, BOOL member,
                         NSString **error)
{
  NSString *user = member ? [book resolveMember:name error:error] : [book resolve:name error:error];
  NSString *meant = user == nil ? [book unquotedNameIn:words from:at colon:member] : nil;
  if (meant != nil) {
    *error = [WithQuotingRule(*error, meant) stringByAppendingString:member ? @":" : @""];
  }
  return user;
}

NSDictionary *ParseMessageWords(NSArray *words, NSString *typed, NSArray *starts, AddressBook *book, NSString **error)
{
  if ([words count] < 2) {
    *error = @"a message is <chat> [<member>:] [[type]] <text>";
    return nil;
  }
  NSString *chat = Resolve([words objectAtIndex:0], words, 0, book, NO, error);
  if (chat == nil) {
    return nil;
  }
  NSUInteger next = 1;
  NSString *member = nil;
  NSString *word = [words objectAtIndex:next];
  if ([word length] > 1 && [word hasSuffix:@":"] && [words count] > 2) {
    if (!IsGroupChat(chat)) {
      *error = [NSString stringWithFormat:@"%@ is a private chat: only a group chat has members", [book describe:chat]];
      return nil;
    }
    member = Resolve([word substringToIndex:[word length] - 1], words, 1, book, YES, error);
    if (member == nil) {
      return nil;
    }
    next++;
  } else if (IsGroupChat(chat)) {
    NSString *member = [book unquotedNameIn:words from:1 colon:YES];
    *error = member != nil ? [WithQuotingRule([NSString stringWithFormat:@"%@ is a group chat: name the member who sends",
                                                                          [book describe:chat]],
                                              member) stringByAppendingString:@":"]
                           : [NSString stringWithFormat:@"%@ is a group chat: name the member who sends (send %@ Alice: "
                                                        @"hello)",
                                                        [book describe:chat], QuotedWord([words objectAtIndex:0])];
    return nil;
  }
  unsigned int type = SimMsgTypeText;
  word = [words objectAtIndex:next];
  if ([word hasPrefix:@"["] && [word hasSuffix:@"]"] && [word length] > 2) {
    NSString *name = [word substringWithRange:NSMakeRange(1, [word length] - 2)];
    size_t i;
    BOOL found = NO;
    for (i = 0; i < sizeof MessageTypes / sizeof MessageTypes[0]; i++) {
      if ([name isEqualToString:[NSString stringWithUTF8String:MessageTypes[i].name]]) {
        type = MessageTypes[i].type;
        found = YES;
      }
    }
    if (!found) {
      *error = [NSString stringWithFormat:@"unknown message type %@ (text, image, voice, video, sticker, app)", word];
      return nil;
    }
    next++;
  }
  if (next >= [words count]) {
    *error = @"the message has no text";
    return nil;
  }
  /* The text as typed: spaces, quotes and backslashes are its own. */
  NSString *text = [typed substringFromIndex:[[starts objectAtIndex:next] unsignedIntegerValue]];
  NSMutableDictionary *message = [NSMutableDictionary dictionaryWithObjectsAndKeys:
      chat, @"chat", text, @"text", [NSNumber numberWithUnsignedInt:type], @"type", nil];
  if (member != nil) {
    [message setObject:member forKey:@"member"];
  }
  return message;
}

static id Store(void)
{
  return (id)HostService("CMessageMgr");
}

@implementation Delivery

- (id)init
{
  if ((self = [super init]) != nil) {
    _sent = [[NSMutableArray alloc] init];
    _clock = 1766400000u; /* 2025-12-22 10:40 UTC: times are the same in every run */
  }
  return self;
}

- (void)dealloc
{
  [_sent release];
  [_handler release];
  [super dealloc];
}

- (NSString *)deliver:(NSArray *)messages through:(EntryPoint)entry book:(AddressBook *)book
{
  Class handlerClass = NSClassFromString(@"SyncCmdHandler");
  SEL selector = entry.handleBatch ? @selector(HandleBatch:ShowPush:) : @selector(BatchAddMsg:ShowPush:);
  if (handlerClass == Nil) {
    return @"this host has no SyncCmdHandler: nothing was delivered";
  }
  if (![handlerClass instancesRespondToSelector:selector]) {
    return [NSString stringWithFormat:@"this host's SyncCmdHandler has no -%@: nothing was delivered",
                                      NSStringFromSelector(selector)];
  }
  if (_handler == nil) {
    _handler = [[handlerClass alloc] init];
  }
  Class messageClass = NSClassFromString(@"CMessageWrap");
  /* A handler without the pending list takes nothing from a batch: no message reaches the
   * host, and none is Velmute's to drop. */
  BOOL untaken = class_getInstanceVariable(handlerClass, "m_arrMsgList") == NULL;
  _lastBatchUntaken = untaken;
  NSMutableArray *pending = [NSMutableArray array];
  _batches++;
  _lastBatchStart = [_sent count];
  for (NSDictionary *m in messages) {
    SentMessage *sent = [[[SentMessage alloc] init] autorelease];
    sent->chat = [[m objectForKey:@"chat"] retain];
    sent->member = [[m objectForKey:@"member"] retain];
    sent->text = [[m objectForKey:@"text"] retain];
    sent->batch = _batches;
    sent->untaken = untaken;
    NSString *content = sent->member != nil ? [NSString stringWithFormat:@"%@:\n%@", sent->member, sent->text] : sent->text;
    sent->msg = [[messageClass sim_messageFrom:sent->chat
                                        content:content
                                           type:[[m objectForKey:@"type"] unsignedIntValue]
                                           time:_clock++] retain];
    [sent->msg setM_nsPushPrefix:[NSString stringWithFormat:@"%@: ",
                                           [book shownTitleOf:sent->member != nil ? sent->member : sent->chat]]];
    [pending addObject:sent->msg];
    [_sent addObject:sent];
  }
  [_handler sim_setPending:pending];
  if (entry.handleBatch) {
    [_handler HandleBatch:entry.batchFlag ShowPush:entry.showPush];
  } else {
    [_handler BatchAddMsg:entry.batchFlag ShowPush:entry.showPush];
  }
  return nil;
}

- (NSArray *)chats
{
  NSMutableArray *chats = [NSMutableArray array];
  NSMutableSet *seen = [NSMutableSet set];
  NSMutableArray *candidates = [NSMutableArray array];
  for (SentMessage *sent in _sent) {
    [candidates addObject:sent->chat];
  }
  [candidates addObjectsFromArray:[Store() sim_chats]];
  for (id chat in candidates) {
    if (![seen containsObject:chat]) {
      [seen addObject:chat];
      [chats addObject:chat];
    }
  }
  return chats;
}

/* One lookup per message: asking for the chat's list instead made every send cost as much
 * as the chat already held. */
static BOOL Reached(SentMessage *sent)
{
  return [Store() sim_hasReceivedMessage:sent->msg];
}

static NSArray *Notices(NSString *chat)
{
  NSMutableArray *notices = [NSMutableArray array];
  for (id notice in [Store() sim_localMessagesInChat:chat]) {
    id content = [notice respondsToSelector:@selector(sim_content)] ? [notice sim_content] : nil;
    [notices addObject:[content isKindOfClass:[NSString class]] ? HostRenderNoticeMarkup(content)
                                                                 : [content description]];
  }
  return notices;
}

- (BOOL)lastBatchUntaken
{
  return _lastBatchUntaken;
}

- (NSUInteger)reachedInLastBatch
{
  NSUInteger reached = 0, i;
  for (i = _lastBatchStart; i < [_sent count]; i++) {
    if (Reached([_sent objectAtIndex:i])) {
      reached++;
    }
  }
  return reached;
}

- (NSDictionary *)reportForChat:(NSString *)chat
{
  NSMutableArray *reached = [NSMutableArray array];
  NSMutableArray *dropped = [NSMutableArray array];
  NSMutableArray *untaken = [NSMutableArray array];
  for (SentMessage *sent in _sent) {
    if ([sent->chat isEqualToString:chat]) {
      [sent->untaken ? untaken : Reached(sent) ? reached : dropped addObject:sent->text];
    }
  }
  return [NSDictionary dictionaryWithObjectsAndKeys:reached, @"reached", dropped, @"dropped", untaken, @"untaken",
                                                    Notices(chat), @"notices", nil];
}

static NSString *Describe(SentMessage *sent, AddressBook *book)
{
  NSString *who = sent->member != nil ? [NSString stringWithFormat:@"%@: ", [book describe:sent->member]] : @"";
  return [NSString stringWithFormat:@"batch %u  %-8s %@%@", sent->batch,
                                    [HostMessageTypeName([sent->msg sim_type]) UTF8String], who, sent->text];
}

static void AddSection(NSMutableArray *lines, NSString *title, NSArray *items, NSString *none)
{
  [lines addObject:[NSString stringWithFormat:@"  %@:", title]];
  for (NSString *item in items) {
    [lines addObject:[@"    " stringByAppendingString:[[item componentsSeparatedByString:@"\n"]
                                                           componentsJoinedByString:@"\n      "]]];
  }
  if ([items count] == 0) {
    [lines addObject:[NSString stringWithFormat:@"    %@", none]];
  }
}

- (NSString *)describeChat:(NSString *)chat book:(AddressBook *)book
{
  NSMutableArray *reached = [NSMutableArray array];
  NSMutableArray *dropped = [NSMutableArray array];
  NSMutableArray *untaken = [NSMutableArray array];
  for (SentMessage *sent in _sent) {
    if ([sent->chat isEqualToString:chat]) {
      [sent->untaken ? untaken : Reached(sent) ? reached : dropped addObject:Describe(sent, book)];
    }
  }
  NSMutableArray *lines = [NSMutableArray array];
  [lines addObject:[NSString stringWithFormat:@"Chat %@ - %@", [book describe:chat],
                                              IsGroupChat(chat) ? @"group" : @"private"]];
  AddSection(lines, @"reached the host", reached, @"(nothing)");
  AddSection(lines, @"dropped", dropped, @"(nothing)");
  if ([untaken count] > 0) {
    AddSection(lines, @"not taken by the host (its SyncCmdHandler has no m_arrMsgList)", untaken, @"");
  }
  AddSection(lines, @"local notices", Notices(chat), @"(none)");
  return [lines componentsJoinedByString:@"\n"];
}

- (NSString *)describeChatsWithBook:(AddressBook *)book
{
  NSArray *chats = [self chats];
  if ([chats count] == 0) {
    return @"No chats yet: deliver something with send or batch.";
  }
  NSMutableArray *lines = [NSMutableArray array];
  for (NSString *chat in chats) {
    NSDictionary *report = [self reportForChat:chat];
    NSUInteger untaken = [[report objectForKey:@"untaken"] count];
    [lines addObject:[NSString stringWithFormat:@"  %@: %lu reached, %lu dropped, %lu notice%s%@",
                                                [book describe:chat],
                                                (unsigned long)[[report objectForKey:@"reached"] count],
                                                (unsigned long)[[report objectForKey:@"dropped"] count],
                                                (unsigned long)[[report objectForKey:@"notices"] count],
                                                [[report objectForKey:@"notices"] count] == 1 ? "" : "s",
                                                untaken > 0 ? [NSString stringWithFormat:@", %lu not taken by the host",
                                                                                         (unsigned long)untaken]
                                                            : @""]];
  }
  return [lines componentsJoinedByString:@"\n"];
}

@end
