#import "CMessageWrap.h"

@implementation CMessageWrap

- (void)setM_nsFromUsr:(id)value { SimHostAssign(&m_nsFromUsr, value); }
- (id)m_nsToUsr { return m_nsToUsr; }
- (void)setM_nsPushPrefix:(id)value { SimHostAssign(&m_nsPushPrefix, value); }
- (void)setM_uiMessageType:(unsigned int)value { m_uiMessageType = value; }
- (unsigned int)m_uiStatus { return m_uiStatus; }

- (id)sim_chat { return m_nsFromUsr; }
- (id)sim_content { return m_nsContent; }
- (unsigned int)sim_type { return m_uiMessageType; }

+ (CMessageWrap *)sim_messageFrom:(NSString *)chat
                          content:(NSString *)content
                             type:(unsigned int)type
                             time:(unsigned int)t
{
  /* Plain -init and the fields set directly, so this works in every host. */
  CMessageWrap *msg = [[[self alloc] init] autorelease];
  msg->m_uiMessageType = type;
  SimHostAssign(&msg->m_nsFromUsr, chat);
  SimHostAssign(&msg->m_nsToUsr, @"wxid_sim_self");
  SimHostAssign(&msg->m_nsContent, content);
  msg->m_uiCreateTime = t;
  msg->m_uiStatus = 3;
  return msg;
}

- (CMessageWrap *)sim_duplicate
{
  CMessageWrap *msg = [[[[self class] alloc] init] autorelease];
  SimHostAssign(&msg->m_nsFromUsr, m_nsFromUsr);
  SimHostAssign(&msg->m_nsToUsr, m_nsToUsr);
  SimHostAssign(&msg->m_nsContent, m_nsContent);
  SimHostAssign(&msg->m_nsPushPrefix, m_nsPushPrefix);
  msg->m_uiMessageType = m_uiMessageType;
  msg->m_uiCreateTime = m_uiCreateTime;
  msg->m_uiStatus = m_uiStatus;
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
