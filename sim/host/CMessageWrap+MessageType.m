#import "CMessageWrap.h"

@implementation CMessageWrap (HostMessageType)
- (unsigned int)m_uiMessageType { return m_uiMessageType; }
@end
