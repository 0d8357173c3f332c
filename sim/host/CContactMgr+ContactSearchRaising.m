/* -getContactForSearchByName: of a host whose contact search raises, as a contact store not
 * yet opened might. */
#import "CContact.h"

@implementation CContactMgr (HostContactSearch)
- (CContact *)getContactForSearchByName:(NSString *)userName
{
  [NSException raise:NSInternalInconsistencyException format:@"contact store not open for %@", userName];
  return nil;
}
@end
