#import "CMessageWrap.h"

@implementation CMessageWrap (HostContent)
- (id)m_nsContent { return m_nsContent; }
@end
