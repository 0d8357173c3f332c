/* Messages delivered into the host through its sync handler, and what became of them:
 * reached the host's message store, or dropped before it. */
#ifndef SIM_APP_DELIVERY_H
#define SIM_APP_DELIVERY_H

#import <Foundation/Foundation.h>

@class AddressBook;

/* How a batch enters the host: which entry point, with which two arguments. */
typedef struct {
  BOOL handleBatch; /* HandleBatch:ShowPush: rather than BatchAddMsg:ShowPush: */
  BOOL batchFlag;
  BOOL showPush;
} EntryPoint;

/* `[via BatchAddMsg|HandleBatch[:YES|NO] [ShowPush:YES|NO]]` at the start of `words`:
 * fills *entry (default BatchAddMsg:YES ShowPush:YES) and returns how many words it took;
 * -1 with *error for a malformed one. */
NSInteger ParseEntryPoint(NSArray *words, EntryPoint *entry, NSString **error);
/* `<chat> [<member>:] [[type]] <text...>` as {chat, member?, type (NSNumber), text}, the
 * names resolved through `book`; nil with *error. `words` are `typed` split (SplitWordsAt),
 * `starts` where each begins in it: the text is `typed` from its first word on, as typed. */
NSDictionary *ParseMessageWords(NSArray *words, NSString *typed, NSArray *starts, AddressBook *book, NSString **error);

@interface Delivery : NSObject {
  NSMutableArray *_sent; /* SentMessage */
  id _handler;
  unsigned int _clock;
  unsigned int _batches;
  NSUInteger _lastBatchStart; /* the last batch's first message in _sent */
  BOOL _lastBatchUntaken;
}
/* Hands `messages` (as ParseMessageWords gives them) to one sync handler's pending list and
 * calls the entry point. Returns nil, or why nothing was delivered (the host lacks it). */
- (NSString *)deliver:(NSArray *)messages through:(EntryPoint)entry book:(AddressBook *)book;

/* Whether the host could take none of the last batch: its handler has no pending list. */
- (BOOL)lastBatchUntaken;
/* How many messages of the last delivered batch reached the host's message store. */
- (NSUInteger)reachedInLastBatch;
/* Chats that anything was delivered to or stored in, first touched first. */
- (NSArray *)chats;
/* What reached the host, what was dropped (texts, in delivery order), what the host could
 * not take (untaken) and the notices the host shows in the chat (rendered): {reached,
 * dropped, untaken, notices}. */
- (NSDictionary *)reportForChat:(NSString *)chat;
/* The chat as `chat` prints it. */
- (NSString *)describeChat:(NSString *)chat book:(AddressBook *)book;
/* One line per chat, as `chats` prints them. */
- (NSString *)describeChatsWithBook:(AddressBook *)book;
@end

#endif
