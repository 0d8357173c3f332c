#import "CContact.h"

@implementation CContact
@synthesize m_nsUsrName;

#ifndef SIM_HOST_NO_NICK_NAME
- (id)m_nsNickName
{
  return m_nsNickName;
}
#endif

- (void)setM_nsNickName:(id)nick
{
  [nick retain];
  [m_nsNickName release];
  m_nsNickName = nick;
}

- (void)dealloc
{
  [m_nsUsrName release];
  [m_nsNickName release];
  [super dealloc];
}
@end

#ifndef SIM_HOST_NO_CONTACT_MGR
@implementation CContactMgr

- (id)init
{
  if ((self = [super init]) != nil) {
    _contacts = [[NSMutableDictionary alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [_contacts release];
  [super dealloc];
}

#ifndef SIM_HOST_NO_CONTACT_SEARCH
- (CContact *)getContactForSearchByName:(NSString *)userName
{
  if (![userName isKindOfClass:[NSString class]]) {
    return nil;
  }
  CContact *contact = nil;
  @synchronized(self) {
    contact = [[_contacts objectForKey:userName] retain];
  }
  return [contact autorelease];
}
#endif

- (void)sim_addContact:(NSString *)userName nickName:(id)nick
{
  if (![userName isKindOfClass:[NSString class]]) {
    return;
  }
  CContact *contact = [[CContact alloc] init];
  [contact setM_nsUsrName:userName];
  [contact setM_nsNickName:nick];
  @synchronized(self) {
    [_contacts setObject:contact forKey:userName];
  }
  [contact release];
}
@end
#endif
