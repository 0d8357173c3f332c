#import <Foundation/Foundation.h>
#include "sim_host_variant.h"

@interface CContact : NSObject {
  id m_nsUsrName;
  id m_nsNickName;
}
@property (nonatomic, retain) id m_nsUsrName;
@property (nonatomic, retain) id m_nsNickName;
@end

#ifndef SIM_HOST_NO_CONTACT_MGR
@interface CContactMgr : NSObject {
  NSMutableDictionary *_contacts;
}
- (CContact *)getContactForSearchByName:(NSString *)userName;
- (void)sim_addContact:(NSString *)userName nickName:(NSString *)nick;
@end
#endif
