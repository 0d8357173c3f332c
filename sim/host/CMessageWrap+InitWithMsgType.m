#import "CMessageWrap.h"

@implementation CMessageWrap (HostInitWithMsgType)
- (id)initWithMsgType:(unsigned int)type
{
  if ((self = [super init]) != nil) {
    m_uiMessageType = type;
  }
  return self;
}
@end
