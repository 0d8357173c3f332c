#import <Foundation/Foundation.h>
#import "CMessageWrap.h"
#include "sim_host_internal.h"

/* Messages per chat, in arrival order. Local notices share the chat's list but are
 * remembered as local. */
@interface CMessageMgr : NSObject {
  NSMutableDictionary *_chats;      /* chat -> NSMutableArray of messages */
  NSMutableArray *_chatOrder;       /* chat names, first seen first */
  NSMutableSet *_localMessages;     /* NSValue(pointer) of messages added as local */
  NSMutableSet *_receivedMessages;  /* NSValue(pointer) of messages added through AddMsg */
  NSUInteger _addMsgCount;
  NSUInteger _addLocalMsgCount;
}
- (void)AddMsg:(NSString *)chat MsgWrap:(CMessageWrap *)msg;

/* Files `msg` under `chat` and counts it, as a synced or a local message. */
- (void)sim_store:(id)msg inChat:(id)chat local:(BOOL)local;

/* Everything stored in the chat (synced and local), in order. */
- (NSArray *)sim_messagesInChat:(NSString *)chat;
/* Only what came through AddMsg:MsgWrap:. */
- (NSArray *)sim_receivedMessagesInChat:(NSString *)chat;
/* Only what came through AddLocalMsg:MsgWrap:. */
- (NSArray *)sim_localMessagesInChat:(NSString *)chat;
- (BOOL)sim_isLocalMessage:(id)msg;
/* Whether `msg` itself came through AddMsg:MsgWrap: (one lookup, whatever the store holds). */
- (BOOL)sim_hasReceivedMessage:(id)msg;
- (NSArray *)sim_chats;
- (void)sim_reset;
- (NSUInteger)sim_addMsgCount;
- (NSUInteger)sim_addLocalMsgCount;
/* One line per message; local notices have their markup rendered. */
- (NSString *)sim_renderChat:(NSString *)chat;
@end

@interface CMessageMgr (HostAddLocalMsg)
- (void)AddLocalMsg:(NSString *)chat MsgWrap:(CMessageWrap *)msg;
@end

/* The message store's class, whatever this host names it. */
SIM_HOST_INTERNAL Class SimHostMessageStoreClass(void);

/* Host notice markup as readable text: links as "NAME [link URL]", coloured spans as
 * "TEXT [red]", entities decoded. Malformed markup is kept as raw text. */
NSString *SimRenderNoticeMarkup(NSString *markup);
/* The same markup as runs of text, as the chat shows them: {text, link? (the URL), colour?
 * (as the markup gives it, "#FF0000")}. */
NSArray *SimNoticeRuns(NSString *markup);
/* Decodes &amp; &lt; &gt; &quot; &#39; (others are left alone). */
NSString *SimDecodeEntities(NSString *text);
