/* A host whose status setter takes a whole word (NSInteger) where the library sends 32 bits:
 * on arm64 the upper half of such an argument is whatever the register held. */
#define SIM_WIDE_STATUS_SETTER 1
#import "CMessageWrap.h"

@implementation CMessageWrap (HostSetStatusWide)
- (void)setM_uiStatus:(NSInteger)value { m_uiStatus = (unsigned int)value; }
@end
