#import <Foundation/Foundation.h>
#include "sim_host_internal.h"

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
 * accessors some hosts lack are categories, each in its own file, so a host without one
 * simply does not link that file. */
@interface CMessageWrap : NSObject {
  id m_nsFromUsr;
  id m_nsToUsr;
  id m_nsContent;
  id m_nsPushPrefix;
  unsigned int m_uiMessageType;
  unsigned int m_uiCreateTime;
  unsigned int m_uiStatus;
}
- (void)setM_nsFromUsr:(id)value;
- (id)m_nsToUsr;
- (void)setM_nsPushPrefix:(id)value;
- (void)setM_uiMessageType:(unsigned int)value;
- (unsigned int)m_uiStatus;

/* The chat the host files the message under, read from its own field in every host. */
- (id)sim_chat;
/* Its content and type, likewise. */
- (id)sim_content;
- (unsigned int)sim_type;

/* Autoreleased message as the sync handler would receive it. */
+ (CMessageWrap *)sim_messageFrom:(NSString *)chat
                          content:(NSString *)content
                             type:(unsigned int)type
                             time:(unsigned int)t;
/* Autoreleased new message with the same fields, as a host reloading it from its records. */
- (CMessageWrap *)sim_duplicate;
@end

@interface CMessageWrap (HostInitWithMsgType)
- (id)initWithMsgType:(unsigned int)type;
@end
@interface CMessageWrap (HostFromUsr)
- (id)m_nsFromUsr;
@end
@interface CMessageWrap (HostContent)
- (id)m_nsContent;
@end
@interface CMessageWrap (HostPushPrefix)
- (id)m_nsPushPrefix;
@end
@interface CMessageWrap (HostMessageType)
- (unsigned int)m_uiMessageType;
@end
@interface CMessageWrap (HostCreateTime)
- (unsigned int)m_uiCreateTime;
@end
/* The host whose setter takes another type defines SIM_WIDE_STATUS_SETTER before it reads this. */
#ifndef SIM_WIDE_STATUS_SETTER
@interface CMessageWrap (HostSetStatus)
- (void)setM_uiStatus:(unsigned int)value;
@end
#endif
@interface CMessageWrap (HostSetToUsr)
- (void)setM_nsToUsr:(id)value;
@end
@interface CMessageWrap (HostSetCreateTime)
- (void)setM_uiCreateTime:(unsigned int)value;
@end
@interface CMessageWrap (HostSetContent)
- (void)setM_nsContent:(id)value;
@end

/* Short name of a message type for display ("text", "image", ... or "type N"). */
NSString *SimMsgTypeName(unsigned int type);
