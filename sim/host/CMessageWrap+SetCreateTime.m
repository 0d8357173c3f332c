#import "CMessageWrap.h"

@implementation CMessageWrap (HostSetCreateTime)
- (void)setM_uiCreateTime:(unsigned int)value { m_uiCreateTime = value; }
@end
