#import "CContact.h"

@implementation CContact
@synthesize m_nsUsrName;

- (void)setM_nsNickName:(id)nick
{
  SimHostAssign(&m_nsNickName, nick);
}

- (void)dealloc
{
  [m_nsUsrName release];
  [m_nsNickName release];
  [super dealloc];
}
@end
