#import "CMessageWrap.h"

@implementation CMessageWrap (HostPushPrefix)
- (id)m_nsPushPrefix { return m_nsPushPrefix; }
@end
