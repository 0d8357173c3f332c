#import "CMessageWrap.h"

@implementation CMessageWrap (HostSetContent)
- (void)setM_nsContent:(id)value { SimHostAssign(&m_nsContent, value); }
@end
