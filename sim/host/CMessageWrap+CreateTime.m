#import "CMessageWrap.h"

@implementation CMessageWrap (HostCreateTime)
- (unsigned int)m_uiCreateTime { return m_uiCreateTime; }
@end
