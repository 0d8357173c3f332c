#import "CContact.h"

@implementation CContactMgr (HostContactSearch)
- (CContact *)getContactForSearchByName:(NSString *)userName
{
  return [self sim_contactNamed:userName];
}
@end
