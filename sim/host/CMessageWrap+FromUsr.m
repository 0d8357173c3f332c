#import "CMessageWrap.h"

@implementation CMessageWrap (HostFromUsr)
- (id)m_nsFromUsr { return m_nsFromUsr; }
@end
