#import "CMessageWrap.h"

@implementation CMessageWrap

static void SimSetObject(id *field, id value)
{
  [value retain];
  [*field release];
  *field = value;
}

#ifndef SIM_HOST_NO_FROM_USR
- (id)m_nsFromUsr { return m_nsFromUsr; }
#endif
- (void)setM_nsFromUsr:(id)value { SimSetObject(&m_nsFromUsr, value); }
- (id)m_nsToUsr { return m_nsToUsr; }
#ifndef SIM_HOST_NO_SET_TO_USR
- (void)setM_nsToUsr:(id)value { SimSetObject(&m_nsToUsr, value); }
#endif
#ifndef SIM_HOST_NO_CONTENT
- (id)m_nsContent { return m_nsContent; }
#endif
#ifndef SIM_HOST_NO_SET_CONTENT
- (void)setM_nsContent:(id)value { SimSetObject(&m_nsContent, value); }
#endif
#ifndef SIM_HOST_NO_PUSH_PREFIX
- (id)m_nsPushPrefix { return m_nsPushPrefix; }
#endif
- (void)setM_nsPushPrefix:(id)value { SimSetObject(&m_nsPushPrefix, value); }
#ifndef SIM_HOST_NO_MESSAGE_TYPE
- (unsigned int)m_uiMessageType { return m_uiMessageType; }
#endif
- (void)setM_uiMessageType:(unsigned int)value { m_uiMessageType = value; }
#ifndef SIM_HOST_NO_CREATE_TIME
- (unsigned int)m_uiCreateTime { return m_uiCreateTime; }
#endif
#ifndef SIM_HOST_NO_SET_CREATE_TIME
- (void)setM_uiCreateTime:(unsigned int)value { m_uiCreateTime = value; }
#endif
- (unsigned int)m_uiStatus { return m_uiStatus; }
#ifndef SIM_HOST_NO_SET_STATUS
- (void)setM_uiStatus:(unsigned int)value { m_uiStatus = value; }
#endif

- (id)sim_chat { return m_nsFromUsr; }
- (id)sim_content { return m_nsContent; }
- (unsigned int)sim_type { return m_uiMessageType; }

#ifndef SIM_HOST_NO_MESSAGE_WRAP_INIT
- (id)initWithMsgType:(unsigned int)type
{
  if ((self = [super init]) != nil) {
    m_uiMessageType = type;
  }
  return self;
}
#endif

+ (CMessageWrap *)sim_messageFrom:(NSString *)chat
                          content:(NSString *)content
                             type:(unsigned int)type
                             time:(unsigned int)t
{
  /* Plain -init so this works in the variant that lacks -initWithMsgType:. */
  /* Fields set directly, so this works in every variant. */
  CMessageWrap *msg = [[[self alloc] init] autorelease];
  msg->m_uiMessageType = type;
  SimSetObject(&msg->m_nsFromUsr, chat);
  SimSetObject(&msg->m_nsToUsr, @"wxid_sim_self");
  SimSetObject(&msg->m_nsContent, content);
  msg->m_uiCreateTime = t;
  msg->m_uiStatus = 3;
  return msg;
}

- (void)dealloc
{
  [m_nsFromUsr release];
  [m_nsToUsr release];
  [m_nsContent release];
  [m_nsPushPrefix release];
  [super dealloc];
}

- (NSString *)description
{
  return [NSString stringWithFormat:@"<CMessageWrap %@ from=%@ to=%@ time=%u content=%@>",
                   SimMsgTypeName(m_uiMessageType), m_nsFromUsr, m_nsToUsr, m_uiCreateTime,
                   m_nsContent];
}
@end

NSString *SimMsgTypeName(unsigned int type)
{
  switch (type) {
  case SimMsgTypeText: return @"text";
  case SimMsgTypeImage: return @"image";
  case SimMsgTypeVoice: return @"voice";
  case SimMsgTypeVideo: return @"video";
  case SimMsgTypeSticker: return @"sticker";
  case SimMsgTypeApp: return @"app/file";
  case SimMsgTypeSystemNotice: return @"notice";
  default: return [NSString stringWithFormat:@"type %u", type];
  }
}
