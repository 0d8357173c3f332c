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

/* Object fields are typed loosely on purpose: callers may store anything there. The
 * accessors are written out so a variant can leave any one of them out. */
@interface CMessageWrap : NSObject {
  id m_nsFromUsr;
  id m_nsToUsr;
  id m_nsContent;
  id m_nsPushPrefix;
  unsigned int m_uiMessageType;
  unsigned int m_uiCreateTime;
  unsigned int m_uiStatus;
}
#ifndef SIM_HOST_NO_FROM_USR
- (id)m_nsFromUsr;
#endif
- (void)setM_nsFromUsr:(id)value;
- (id)m_nsToUsr;
#ifndef SIM_HOST_NO_SET_TO_USR
- (void)setM_nsToUsr:(id)value;
#endif
#ifndef SIM_HOST_NO_CONTENT
- (id)m_nsContent;
#endif
#ifndef SIM_HOST_NO_SET_CONTENT
- (void)setM_nsContent:(id)value;
#endif
#ifndef SIM_HOST_NO_PUSH_PREFIX
- (id)m_nsPushPrefix;
#endif
- (void)setM_nsPushPrefix:(id)value;
#ifndef SIM_HOST_NO_MESSAGE_TYPE
- (unsigned int)m_uiMessageType;
#endif
- (void)setM_uiMessageType:(unsigned int)value;
#ifndef SIM_HOST_NO_CREATE_TIME
- (unsigned int)m_uiCreateTime;
#endif
#ifndef SIM_HOST_NO_SET_CREATE_TIME
- (void)setM_uiCreateTime:(unsigned int)value;
#endif
- (unsigned int)m_uiStatus;
#ifndef SIM_HOST_NO_SET_STATUS
- (void)setM_uiStatus:(unsigned int)value;
#endif

/* The chat the host files the message under, read from its own field in every variant. */
- (id)sim_chat;
/* Its content and type, likewise. */
- (id)sim_content;
- (unsigned int)sim_type;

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
