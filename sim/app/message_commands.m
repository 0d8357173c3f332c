/* Commands on messages: send, batch, chats, chat. */
#import "app.h"
#import "address_book.h"
#import "command_handlers.h"
#import "delivery.h"
#import "words.h"

/* The entry point, then the messages separated by |; nil with *error. */
static NSArray *ParseBatch(AppSession *session, NSArray *args, EntryPoint *entry, BOOL single, NSString **error)
{
  NSInteger used = ParseEntryPoint(args, entry, error);
  if (used < 0) {
    return nil;
  }
  NSMutableArray *messages = [NSMutableArray array];
  NSMutableArray *words = [NSMutableArray array];
  NSUInteger i;
  for (i = (NSUInteger)used; i <= [args count]; i++) {
    id word = i < [args count] ? [args objectAtIndex:i] : [NSNull null];
    if (word != [NSNull null]) {
      [words addObject:word];
      continue;
    }
    if (single && i < [args count]) {
      *error = @"send delivers one message: use batch for several";
      return nil;
    }
    NSString *why = nil;
    NSDictionary *message = ParseMessageWords(words, session->book, &why);
    if (message == nil) {
      *error = single ? why : [NSString stringWithFormat:@"message %lu: %@", (unsigned long)[messages count] + 1, why];
      return nil;
    }
    [messages addObject:message];
    [words removeAllObjects];
  }
  return messages;
}

static NSString *Deliver(AppSession *session, NSArray *args, BOOL dryRun, BOOL single)
{
  EntryPoint entry;
  NSString *error = nil;
  NSArray *messages = ParseBatch(session, args, &entry, single, &error);
  if (messages == nil || dryRun) {
    return error;
  }
  error = [session->delivery deliver:messages through:entry book:session->book];
  if (error == nil) {
    NSUInteger reached = [session->delivery reachedInLastBatch];
    Say([NSString stringWithFormat:@"Delivered %lu message%s through %@:%@ ShowPush:%@ - %lu reached the host, %lu dropped",
                                   (unsigned long)[messages count], [messages count] == 1 ? "" : "s",
                                   entry.handleBatch ? @"HandleBatch" : @"BatchAddMsg",
                                   entry.batchFlag ? @"YES" : @"NO", entry.showPush ? @"YES" : @"NO",
                                   (unsigned long)reached,
                                   (unsigned long)([messages count] - reached)]);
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
