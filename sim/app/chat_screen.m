#import "chat_screen.h"
#import "CMessageMgr.h"
#import "CMessageWrap.h"
#import "address_book.h"
#import "hosts.h"

/* A notice's markup as the runs a picture draws. */
static NSArray *NoticeRuns(id content)
{
  NSMutableArray *runs = [NSMutableArray array];
  if (![content isKindOfClass:[NSString class]]) {
    [runs addObject:[NSDictionary dictionaryWithObject:[content description] forKey:@"text"]];
    return runs;
  }
  for (NSDictionary *run in HostNoticeRuns(content)) {
    NSMutableDictionary *shown = [NSMutableDictionary dictionaryWithObject:[run objectForKey:@"text"] forKey:@"text"];
    if ([run objectForKey:@"colour"] != nil) {
      [shown setObject:[run objectForKey:@"colour"] forKey:@"colour"];
    }
    [shown setObject:[NSNumber numberWithBool:[run objectForKey:@"link"] != nil] forKey:@"link"];
    [runs addObject:shown];
  }
  return runs;
}

/* A synced message: in a group chat its content begins with the member's user name and
 * ":\n", which the chat shows as the sender above the text. */
static NSDictionary *Message(CMessageWrap *message, BOOL group, AddressBook *book)
{
  id content = [message sim_content];
  NSString *text = [content isKindOfClass:[NSString class]] ? content : [content description];
  NSMutableDictionary *shown = [NSMutableDictionary dictionaryWithObject:@"message" forKey:@"kind"];
  NSRange mark = [text rangeOfString:@":\n"];
  if (group && mark.location != NSNotFound) {
    [shown setObject:[book shownTitleOf:[text substringToIndex:mark.location]] forKey:@"sender"];
    text = [text substringFromIndex:NSMaxRange(mark)];
  }
  if ([message sim_type] != SimMsgTypeText) {
    text = [NSString stringWithFormat:@"[%@] %@", HostMessageTypeName([message sim_type]), text];
  }
  [shown setObject:text forKey:@"text"];
  return shown;
}

NSDictionary *ChatScreenModel(NSString *chat, AddressBook *book)
{
  id store = (id)HostService("CMessageMgr");
  /* The chat lists by sending time, a notice at the time of the message it stands for (it
   * is stored before the batch it came from); stored order settles equal times. */
  NSMutableArray *timed = [NSMutableArray array];
  for (CMessageWrap *message in [store sim_messagesInChat:chat]) {
    NSDictionary *item = [store sim_isLocalMessage:message]
                             ? [NSDictionary dictionaryWithObjectsAndKeys:@"notice", @"kind",
                                                                          NoticeRuns([message sim_content]), @"runs", nil]
                             : Message(message, IsGroupChat(chat), book);
    [timed addObject:[NSDictionary dictionaryWithObjectsAndKeys:item, @"item",
                                                                [message valueForKey:@"m_uiCreateTime"], @"time",
                                                                [NSNumber numberWithUnsignedInteger:[timed count]],
                                                                @"order", nil]];
  }
  NSArray *byTime = [NSArray arrayWithObjects:[NSSortDescriptor sortDescriptorWithKey:@"time" ascending:YES],
                                              [NSSortDescriptor sortDescriptorWithKey:@"order" ascending:YES], nil];
  NSMutableArray *items = [NSMutableArray array];
  for (NSDictionary *entry in [timed sortedArrayUsingDescriptors:byTime]) {
    [items addObject:[entry objectForKey:@"item"]];
  }
  return [NSDictionary dictionaryWithObjectsAndKeys:[book shownTitleOf:chat], @"title", @"微信", @"back", items,
                                                    @"messages", nil];
}
