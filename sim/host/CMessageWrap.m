#import "CMessageWrap.h"

@implementation CMessageWrap
@synthesize m_nsFromUsr;
@synthesize m_nsToUsr;
@synthesize m_nsContent;
@synthesize m_nsPushPrefix;
@synthesize m_uiMessageType;
@synthesize m_uiCreateTime;
@synthesize m_uiStatus;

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
  CMessageWrap *msg = [[[self alloc] init] autorelease];
  [msg setM_uiMessageType:type];
  [msg setM_nsFromUsr:chat];
  [msg setM_nsToUsr:@"wxid_sim_self"];
  [msg setM_nsContent:content];
  [msg setM_uiCreateTime:t];
  [msg setM_uiStatus:3];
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
