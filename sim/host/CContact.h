#import <Foundation/Foundation.h>
#include "sim_host_variant.h"

@interface CContact : NSObject {
  id m_nsUsrName;
  id m_nsNickName;
}
@property (nonatomic, retain) id m_nsUsrName;
#ifndef SIM_HOST_NO_NICK_NAME
- (id)m_nsNickName;
#endif
- (void)setM_nsNickName:(id)nick;
@end

#ifndef SIM_HOST_NO_CONTACT_MGR
@interface CContactMgr : NSObject {
  NSMutableDictionary *_contacts;
}
#ifndef SIM_HOST_NO_CONTACT_SEARCH
- (CContact *)getContactForSearchByName:(NSString *)userName;
#endif
/* `nick` is stored as given, whatever its kind. */
- (void)sim_addContact:(NSString *)userName nickName:(id)nick;
@end
#endif
