#import "CContact.h"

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

- (void)sim_removeContact:(NSString *)userName
{
  if (![userName isKindOfClass:[NSString class]]) {
    return;
  }
  @synchronized(self) {
    [_contacts removeObjectForKey:userName];
  }
}

- (CContact *)sim_contactNamed:(id)userName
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
@end
