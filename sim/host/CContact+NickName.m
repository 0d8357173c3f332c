#import "CContact.h"

@implementation CContact (HostNickName)
- (id)m_nsNickName
{
  return m_nsNickName;
}
@end
