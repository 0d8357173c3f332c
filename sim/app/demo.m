/* The demo scenario: a user who blocked a promoter, a deals group and one noisy group
 * member, receiving a few sync batches. */
#import <Foundation/Foundation.h>
#import "CContact.h"
#import "CMessageMgr.h"
#import "CMessageWrap.h"
#import "MMServiceCenter.h"
#import "SyncCmdHandler.h"
#include "demo.h"
#include "demo_screens.h"
#include "sim_device.h"
#include "sim_ui.h"

#include <stdio.h>

/* Velmute's own settings keys, spelt as its settings screen stores them in the host's
 * standard user defaults. */
static NSString *const KeyMemberOn = @"isFileEnbaleKey";
static NSString *const KeyNoticesOn = @"isOpenFiltTipsKey";
static NSString *const KeyMemberList = @"filtRoomUserListArrKey";
static NSString *const KeyRoomOn = @"isRoomFiltEnbaleKey";
static NSString *const KeyRoomList = @"filtRoomListArrKey";
static NSString *const KeyUserOn = @"isUserFiltEnbaleKey";
static NSString *const KeyUserList = @"filtUserListArrKey";

static const char *const contacts[][2] = {
  {"wxid_alice", "Alice"},
  {"wxid_bob", "Bob"},
  {"wxid_carol", "Carol"},
  {"wxid_dave", "Dave <The Loud> & Co"},
  {"wxid_promo", "Promo Bot"},
  {"10001@chatroom", "Family"},
  {"20002@chatroom", "Deals & Coupons"},
};

/* The lists the scenario's settings turn on, as each message names the one meant to drop it. */
static const char *const UserList = "user list";
static const char *const RoomList = "room list";
static const char *const MemberList = "member list";

typedef struct {
  const char *chat;      /* private chat partner or group */
  const char *member;    /* sender inside a group, else NULL */
  unsigned int type;
  const char *text;
  const char *droppedBy; /* the list meant to drop it, NULL when it should reach the host */
} DemoMessage;

typedef struct {
  BOOL handleBatch; /* HandleBatch:ShowPush: rather than BatchAddMsg:ShowPush: */
  BOOL arg1;
  BOOL arg2;
  DemoMessage messages[8];
} DemoBatch;

static const DemoBatch batches[] = {
  {NO, YES, YES, {
    {"wxid_alice", NULL, SimMsgTypeText, "Lunch at noon?", NULL},
    {"wxid_promo", NULL, SimMsgTypeText, "50% off, today only!", UserList},
    {"10001@chatroom", "wxid_carol", SimMsgTypeText, "Photos from the weekend coming up", NULL},
    {"10001@chatroom", "wxid_dave", SimMsgTypeImage, "(image)", MemberList},
    {"20002@chatroom", "wxid_alice", SimMsgTypeText, "Anyone selling a bike?", RoomList},
    {NULL, NULL, 0, NULL, NULL}}},
  {YES, NO, NO, {
    {"wxid_bob", NULL, SimMsgTypeVoice, "(voice, 4 s)", NULL},
    {"wxid_promo", NULL, SimMsgTypeVideo, "(video)", UserList},
    {"10001@chatroom", "wxid_dave", SimMsgTypeSticker, "(animated sticker)", MemberList},
    {"10001@chatroom", "wxid_carol", SimMsgTypeApp, "(file: itinerary.pdf)", NULL},
    {"20002@chatroom", "wxid_bob", SimMsgTypeText, "Coupon codes inside", RoomList},
    {"wxid_alice", NULL, SimMsgTypeImage, "(image)", NULL},
    {NULL, NULL, 0, NULL, NULL}}},
  {NO, NO, YES, {
    {"10001@chatroom", "wxid_alice", SimMsgTypeText, "See you all on Sunday", NULL},
    {"wxid_promo", NULL, SimMsgTypeApp, "(link: spring sale)", UserList},
    {"10001@chatroom", "wxid_dave", SimMsgTypeText, "FIRST!!!", MemberList},
    {NULL, NULL, 0, NULL, NULL}}},
};

/* One replayed message and what we sent. */
@interface DemoEntry : NSObject {
@public
  CMessageWrap *msg;
  NSString *chat;
  NSString *member;
  NSString *text;
  const char *droppedBy;
  unsigned int batch;
}
@end

@implementation DemoEntry
- (void)dealloc
{
  [msg release];
  [chat release];
  [member release];
  [text release];
  [super dealloc];
}
@end

static CContactMgr *contactMgr;

static NSString *Display(NSString *user)
{
  CContact *contact = [contactMgr getContactForSearchByName:user];
  id nick = [contact m_nsNickName];
  if ([nick isKindOfClass:[NSString class]] && [nick length] > 0) {
    return [NSString stringWithFormat:@"%@ (%@)", nick, user];
  }
  return user;
}

static void Say(NSString *line)
{
  printf("%s\n", [line UTF8String]);
}

static NSString *OnOff(BOOL on)
{
  return on ? @"on " : @"off";
}

static NSString *ListText(NSArray *list)
{
  NSMutableArray *names = [NSMutableArray array];
  NSUInteger i;
  for (i = 0; i < [list count]; i++) {
    [names addObject:Display([list objectAtIndex:i])];
  }
  return [names count] > 0 ? [names componentsJoinedByString:@", "] : @"(empty)";
}

static BOOL IsGroup(NSString *chat)
{
  return [chat hasSuffix:@"@chatroom"];
}

static BOOL Reached(DemoEntry *e, CMessageMgr *store)
{
  NSArray *received = [store sim_receivedMessagesInChat:e->chat];
  NSUInteger i;
  for (i = 0; i < [received count]; i++) {
    if ([received objectAtIndex:i] == e->msg) {
      return YES;
    }
  }
  return NO;
}

static NSString *Describe(DemoEntry *e)
{
  NSString *who = e->member != nil ? [NSString stringWithFormat:@"%@: ", Display(e->member)] : @"";
  return [NSString stringWithFormat:@"batch %u  %-8s %@%@", e->batch,
                   [SimMsgTypeName([e->msg m_uiMessageType]) UTF8String], who, e->text];
}

/* What the user saved before: every switch off, no list chosen. The user turns the switches
 * on on the settings screen, chooses the lists in the contact picker and blocks the member
 * from their contact page. */
static void ApplySavedSettings(void)
{
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  for (NSString *key in [NSArray arrayWithObjects:KeyUserOn, KeyRoomOn, KeyMemberOn, KeyNoticesOn, nil]) {
    [defaults setBool:NO forKey:key];
  }
  for (NSString *key in [NSArray arrayWithObjects:KeyUserList, KeyRoomList, KeyMemberList, nil]) {
    [defaults removeObjectForKey:key];
  }
  [defaults synchronize];
}

/* Reads the user defaults as the settings screen left them. */
static int PrintSettings(BOOL noticesOn)
{
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  NSMutableDictionary *s = [NSMutableDictionary dictionary];
  for (NSString *key in [NSArray arrayWithObjects:KeyUserOn, KeyUserList, KeyRoomOn, KeyRoomList, KeyMemberOn,
                                                  KeyMemberList, KeyNoticesOn, nil]) {
    id value = [defaults objectForKey:key];
    [s setObject:value != nil ? value : [NSNumber numberWithBool:NO] forKey:key];
  }
  Say(@"");
  Say(@"Settings now stored (standard user defaults, as the screens left them):");
  Say([NSString stringWithFormat:@"  user list    %@  %@ = %@", OnOff([[s objectForKey:KeyUserOn] boolValue]),
                KeyUserList, ListText([s objectForKey:KeyUserList])]);
  Say([NSString stringWithFormat:@"  room list    %@  %@ = %@", OnOff([[s objectForKey:KeyRoomOn] boolValue]),
                KeyRoomList, ListText([s objectForKey:KeyRoomList])]);
  Say([NSString stringWithFormat:@"  member list  %@  %@ = %@", OnOff([[s objectForKey:KeyMemberOn] boolValue]),
                KeyMemberList, ListText([s objectForKey:KeyMemberList])]);
  Say([NSString stringWithFormat:@"  notices      %@  (%@)", OnOff([[s objectForKey:KeyNoticesOn] boolValue]), KeyNoticesOn]);
  BOOL asSwitched = [[s objectForKey:KeyUserOn] boolValue] && [[s objectForKey:KeyRoomOn] boolValue] &&
                    [[s objectForKey:KeyMemberOn] boolValue] && [[s objectForKey:KeyNoticesOn] boolValue] == noticesOn &&
                    [[s objectForKey:KeyUserList] isEqual:[NSArray arrayWithObject:@"wxid_promo"]] &&
                    [[s objectForKey:KeyRoomList] isEqual:[NSArray arrayWithObject:@"20002@chatroom"]] &&
                    [[s objectForKey:KeyMemberList] isEqual:[NSArray arrayWithObject:@"wxid_dave"]];
  if (!asSwitched) {
    Say(@"  <- NOT as the user switched and chose them");
  }
  return asSwitched ? 0 : 1;
}

static NSArray *Replay(SyncCmdHandler *handler)
{
  NSMutableArray *entries = [NSMutableArray array];
  unsigned int t = 1766400000u;
  size_t b;
  Say(@"");
  Say(@"Sync batches replayed:");
  for (b = 0; b < sizeof batches / sizeof batches[0]; b++) {
    const DemoBatch *batch = &batches[b];
    NSMutableArray *pending = [NSMutableArray array];
    const DemoMessage *m;
    for (m = batch->messages; m->chat != NULL; m++) {
      DemoEntry *e = [[[DemoEntry alloc] init] autorelease];
      e->chat = [[NSString alloc] initWithUTF8String:m->chat];
      e->member = m->member != NULL ? [[NSString alloc] initWithUTF8String:m->member] : nil;
      e->text = [[NSString alloc] initWithUTF8String:m->text];
      e->droppedBy = m->droppedBy;
      e->batch = (unsigned int)b + 1;
      NSString *content = e->member != nil ? [NSString stringWithFormat:@"%@:\n%@", e->member, e->text] : e->text;
      e->msg = [[CMessageWrap sim_messageFrom:e->chat content:content type:m->type time:t++] retain];
      [e->msg setM_nsPushPrefix:[NSString stringWithFormat:@"%@: ", Display(e->member != nil ? e->member : e->chat)]];
      [pending addObject:e->msg];
      [entries addObject:e];
    }
    [handler sim_setPending:pending];
    if (batch->handleBatch) {
      [handler HandleBatch:batch->arg1 ShowPush:batch->arg2];
    } else {
      [handler BatchAddMsg:batch->arg1 ShowPush:batch->arg2];
    }
    Say([NSString stringWithFormat:@"  batch %u  %@:%@ ShowPush:%@  %lu messages", (unsigned int)b + 1,
                  batch->handleBatch ? @"HandleBatch" : @"BatchAddMsg", batch->arg1 ? @"YES" : @"NO",
                  batch->arg2 ? @"YES" : @"NO", (unsigned long)[pending count]]);
  }
  return entries;
}

int sim_demo_scenario(int noticesOn)
{
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  const char *root = sim_device_root();
  Say([NSString stringWithFormat:@"===== Velmute on the simulated device: notices %@ =====", noticesOn ? @"on" : @"off"]);
  Say([NSString stringWithFormat:@"Device root: %s", root]);

  contactMgr = [[MMServiceCenter defaultCenter] getService:[CContactMgr class]];
  size_t c;
  for (c = 0; c < sizeof contacts / sizeof contacts[0]; c++) {
    [contactMgr sim_addContact:[NSString stringWithUTF8String:contacts[c][0]]
                      nickName:[NSString stringWithUTF8String:contacts[c][1]]];
  }
  ApplySavedSettings();
  if (sim_ui_install_plugin_manager() != 0) {
    Say(@"Could not install the plugin manager into the device root.");
    [pool release];
    return 1;
  }

  int loaded = sim_load_tweaks(sim_host_bundle_identifier());
  if (loaded <= 0) {
    Say(loaded == 0 ? @"No tweak was loaded: nothing in Library/MobileSubstrate/DynamicLibraries matches com.tencent.xin."
                    : @"Loading the tweaks failed (see above).");
    Say(@"Stage Velmute first (cmake --install <build> --prefix <device root>).");
    [pool release];
    return 1;
  }
  Say([NSString stringWithFormat:@"Velmute loaded: %d tweak%s from /Library/MobileSubstrate/DynamicLibraries",
                loaded, loaded == 1 ? "" : "s"]);
  Say(@"The plugin manager (wcplugins.dylib) is installed beside it.");
  NSUInteger screenSurprises = (NSUInteger)sim_demo_walk_screens(noticesOn);
  screenSurprises += (NSUInteger)PrintSettings(noticesOn != 0);

  CMessageMgr *store = [[MMServiceCenter defaultCenter] getService:[CMessageMgr class]];
  [store sim_reset];
  SyncCmdHandler *handler = [[[SyncCmdHandler alloc] init] autorelease];
  NSArray *entries = Replay(handler);

  /* Chats in the order the scenario first touches them, then any the tweak added to. */
  NSMutableArray *chats = [NSMutableArray array];
  NSUInteger i;
  for (i = 0; i < [entries count]; i++) {
    DemoEntry *e = [entries objectAtIndex:i];
    if (![chats containsObject:e->chat]) {
      [chats addObject:e->chat];
    }
  }
  NSArray *hostChats = [store sim_chats];
  for (i = 0; i < [hostChats count]; i++) {
    if (![chats containsObject:[hostChats objectAtIndex:i]]) {
      [chats addObject:[hostChats objectAtIndex:i]];
    }
  }

  NSUInteger reachedCount = 0, droppedCount = 0, surprises = screenSurprises;
  NSMutableArray *unexpectedNotices = [NSMutableArray array];
  for (i = 0; i < [chats count]; i++) {
    NSString *chat = [chats objectAtIndex:i];
    NSMutableArray *reached = [NSMutableArray array];
    NSMutableArray *dropped = [NSMutableArray array];
    NSUInteger expectedNotices = 0;
    NSUInteger k;
    for (k = 0; k < [entries count]; k++) {
      DemoEntry *e = [entries objectAtIndex:k];
      if (![e->chat isEqualToString:chat]) {
        continue;
      }
      if (e->droppedBy == MemberList) {
        expectedNotices++;
      }
      if (Reached(e, store)) {
        reachedCount++;
        if (e->droppedBy != NULL) {
          surprises++;
          [reached addObject:[NSString stringWithFormat:@"%@   <- NOT dropped, though meant for the %s",
                                       Describe(e), e->droppedBy]];
        } else {
          [reached addObject:Describe(e)];
        }
      } else {
        droppedCount++;
        if (e->droppedBy == NULL) {
          surprises++;
          [dropped addObject:[NSString stringWithFormat:@"%@   <- dropped, though meant to arrive!", Describe(e)]];
        } else {
          [dropped addObject:[NSString stringWithFormat:@"%@   <- by the %s", Describe(e), e->droppedBy]];
        }
      }
    }
    NSArray *notices = [store sim_localMessagesInChat:chat];
    /* One notice per member-list drop, when the user asked for them. */
    if ([notices count] != (noticesOn ? expectedNotices : 0)) {
      surprises++;
      [unexpectedNotices addObject:Display(chat)];
    }
    Say(@"");
    Say([NSString stringWithFormat:@"Chat %@ - %@", Display(chat), IsGroup(chat) ? @"group" : @"private"]);
    Say(@"  reached the host:");
    for (k = 0; k < [reached count]; k++) {
      Say([@"    " stringByAppendingString:[reached objectAtIndex:k]]);
    }
    if ([reached count] == 0) {
      Say(@"    (nothing)");
    }
    Say(@"  dropped:");
    for (k = 0; k < [dropped count]; k++) {
      Say([@"    " stringByAppendingString:[dropped objectAtIndex:k]]);
    }
    if ([dropped count] == 0) {
      Say(@"    (nothing)");
    }
    Say(@"  local notices:");
    for (k = 0; k < [notices count]; k++) {
      id content = [[notices objectAtIndex:k] m_nsContent];
      NSArray *lines = [SimRenderNoticeMarkup(content) componentsSeparatedByString:@"\n"];
      Say([@"    " stringByAppendingString:[lines componentsJoinedByString:@"\n      "]]);
    }
    if ([notices count] == 0) {
      Say(@"    (none)");
    }
  }

  NSUInteger noticeCount = [store sim_addLocalMsgCount];
  Say(@"");
  Say([NSString stringWithFormat:@"Summary: %lu messages replayed, %lu reached the host, %lu dropped, %lu local notice%s.",
                (unsigned long)[entries count], (unsigned long)reachedCount, (unsigned long)droppedCount,
                (unsigned long)noticeCount, noticeCount == 1 ? "" : "s"]);
  if ([unexpectedNotices count] > 0) {
    Say([NSString stringWithFormat:@"Local notices not as expected (one per member-list drop with notices on, "
                                   @"none with them off) in: %@.",
                  [unexpectedNotices componentsJoinedByString:@", "]]);
  }
  if (surprises > 0) {
    Say([NSString stringWithFormat:@"%lu thing%s did not go as the scenario expects (marked above).",
                  (unsigned long)surprises, surprises == 1 ? "" : "s"]);
  }
  [pool release];
  return surprises > 0 ? 1 : 0;
}
