#import <Foundation/Foundation.h>
#include "sim_host_internal.h"

@interface CContact : NSObject {
  id m_nsUsrName;
  id m_nsNickName;
}
@property (nonatomic, retain) id m_nsUsrName;
- (void)setM_nsNickName:(id)nick;
@end

@interface CContact (HostNickName)
- (id)m_nsNickName;
@end

@interface CContactMgr : NSObject {
  NSMutableDictionary *_contacts;
}
/* `nick` is stored as given, whatever its kind. */
- (void)sim_addContact:(NSString *)userName nickName:(id)nick;
- (void)sim_removeContact:(NSString *)userName;
/* The contact stored under `userName`, autoreleased; nil for none or a non-string. */
- (CContact *)sim_contactNamed:(id)userName;
@end

@interface CContactMgr (HostContactSearch)
- (CContact *)getContactForSearchByName:(NSString *)userName;
@end
