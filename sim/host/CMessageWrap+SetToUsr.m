#import "CMessageWrap.h"

@implementation CMessageWrap (HostSetToUsr)
- (void)setM_nsToUsr:(id)value { SimHostAssign(&m_nsToUsr, value); }
@end
