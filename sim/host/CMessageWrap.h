#import <Foundation/Foundation.h>
#include "sim_host_variant.h"

/* Host message type codes. */
enum {
  SimMsgTypeText = 1,
  SimMsgTypeImage = 3,
  SimMsgTypeVoice = 34,
  SimMsgTypeVideo = 43,
  SimMsgTypeSticker = 47,
  SimMsgTypeApp = 49,
  SimMsgTypeSystemNotice = 10000
};

/* Object properties are typed loosely on purpose: callers may store anything there. */
@interface CMessageWrap : NSObject {
  id m_nsFromUsr;
  id m_nsToUsr;
  id m_nsContent;
  id m_nsPushPrefix;
  unsigned int m_uiMessageType;
  unsigned int m_uiCreateTime;
  unsigned int m_uiStatus;
}
@property (nonatomic, retain) id m_nsFromUsr;
@property (nonatomic, retain) id m_nsToUsr;
@property (nonatomic, retain) id m_nsContent;
@property (nonatomic, retain) id m_nsPushPrefix;
@property (nonatomic) unsigned int m_uiMessageType;
@property (nonatomic) unsigned int m_uiCreateTime;
@property (nonatomic) unsigned int m_uiStatus;

#ifndef SIM_HOST_NO_MESSAGE_WRAP_INIT
- (id)initWithMsgType:(unsigned int)type;
#endif

/* Autoreleased message as the sync handler would receive it. */
+ (CMessageWrap *)sim_messageFrom:(NSString *)chat
                          content:(NSString *)content
                             type:(unsigned int)type
                             time:(unsigned int)t;
@end

/* Short name of a message type for display ("text", "image", ... or "type N"). */
NSString *SimMsgTypeName(unsigned int type);
