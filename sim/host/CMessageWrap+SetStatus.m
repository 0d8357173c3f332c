#import "CMessageWrap.h"

@implementation CMessageWrap (HostSetStatus)
- (void)setM_uiStatus:(unsigned int)value { m_uiStatus = value; }
@end
