/* Commands on messages: send, batch, chats, chat. */
#import "app.h"
#import "address_book.h"
#import "command_handlers.h"
#import "delivery.h"
#import "words.h"

/* A batch's line cut into its messages at each | standing alone (spaces or the line's ends
 * on both sides); the spaces around a | belong to it. A send's line is one message. */
static NSArray *MessageParts(NSString *rest, BOOL single)
{
  if (single) {
    return [NSArray arrayWithObject:rest];
  }
  NSMutableArray *parts = [NSMutableArray array];
  NSCharacterSet *space = [NSCharacterSet whitespaceAndNewlineCharacterSet];
  NSUInteger length = [rest length], from = 0, at = 0;
  while (at < length) {
    NSRange bar = [rest rangeOfString:@"|" options:NSLiteralSearch range:NSMakeRange(at, length - at)];
    if (bar.location == NSNotFound) {
      break;
    }
    BOOL alone = (bar.location == 0 || [space characterIsMember:[rest characterAtIndex:bar.location - 1]]) &&
                 (bar.location + 1 == length || [space characterIsMember:[rest characterAtIndex:bar.location + 1]]);
    if (alone) {
      NSString *part = [rest substringWithRange:NSMakeRange(from, bar.location - from)];
      [parts addObject:[part stringByTrimmingCharactersInSet:space]];
      from = bar.location + 1;
    }
    at = bar.location + 1;
  }
  [parts addObject:[[rest substringFromIndex:from] stringByTrimmingCharactersInSet:space]];
  return parts;
}

/* The entry point, then the messages (a batch's separated by |), each text as typed; nil
 * with *error. */
static NSArray *ParseBatch(AppSession *session, NSString *rest, EntryPoint *entry, BOOL single, NSString **error)
{
  NSMutableArray *messages = [NSMutableArray array];
  NSArray *parts = MessageParts(rest, single);
  NSUInteger p;
  for (p = 0; p < [parts count]; p++) {
    NSString *part = [parts objectAtIndex:p];
    NSMutableArray *starts = [NSMutableArray array];
    NSMutableArray *words = [NSMutableArray array];
    NSString *openQuote = nil;
    for (id word in SplitWordsAt(part, &openQuote, starts)) {
      [words addObject:word == [NSNull null] ? @"|" : word]; /* in a send's text, | is text */
    }
    NSInteger used = 0;
    if (p == 0) {
      used = ParseEntryPoint(words, entry, error);
      if (used < 0) {
        return nil;
      }
    }
    NSRange after = NSMakeRange((NSUInteger)used, [words count] - (NSUInteger)used);
    NSString *why = nil;
    NSDictionary *message = ParseMessageWords([words subarrayWithRange:after], part, [starts subarrayWithRange:after],
                                              session->book, &why);
    if (message == nil) {
      why = openQuote != nil ? openQuote : why; /* the quote left open is in a name, not in the text */
      *error = single ? why : [NSString stringWithFormat:@"message %lu: %@", (unsigned long)p + 1, why];
      return nil;
    }
    [messages addObject:message];
  }
  return messages;
}

/* send and batch are given the rest of their line as typed, the one string in `args`. */
static NSString *Deliver(AppSession *session, NSArray *args, BOOL dryRun, BOOL single)
{
  EntryPoint entry;
  NSString *error = nil;
  NSArray *messages = ParseBatch(session, [args objectAtIndex:0], &entry, single, &error);
  if (messages == nil || dryRun) {
    return error;
  }
  error = [session->delivery deliver:messages through:entry book:session->book];
  if (error == nil) {
    NSUInteger reached = [session->delivery reachedInLastBatch];
    NSString *outcome = [session->delivery lastBatchUntaken]
                            ? @"the host took none: its SyncCmdHandler has no m_arrMsgList to take them from (Velmute "
                              @"dropped nothing)"
                            : [NSString stringWithFormat:@"%lu reached the host, %lu dropped", (unsigned long)reached,
                                                         (unsigned long)([messages count] - reached)];
    Say([NSString stringWithFormat:@"Delivered %lu message%s through %@:%@ ShowPush:%@ - %@",
                                   (unsigned long)[messages count], [messages count] == 1 ? "" : "s",
                                   entry.handleBatch ? @"HandleBatch" : @"BatchAddMsg",
                                   entry.batchFlag ? @"YES" : @"NO", entry.showPush ? @"YES" : @"NO", outcome]);
  }
  return error;
}

NSString *SendCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  return Deliver(session, args, dryRun, YES);
}

NSString *BatchCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  return Deliver(session, args, dryRun, NO);
}

NSString *ChatsCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"chats", args);
  if (wrong == nil && !dryRun) {
    SayText([session->delivery describeChatsWithBook:session->book]);
  }
  return wrong;
}

NSString *ChatCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  if ([args count] == 0) {
    return @"which chat? chat NAME";
  }
  NSString *name = nil;
  NSString *error = OneName(@"chat", args, &name);
  NSString *chat = error == nil ? [session->book resolve:name error:&error] : nil;
  if (chat != nil && !dryRun) {
    SayText([session->delivery describeChat:chat book:session->book]);
  }
  return error;
}
