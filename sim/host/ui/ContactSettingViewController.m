#import "ContactSettingViewController.h"

#import "CContact.h"

@implementation ContactSettingViewController

- (id)initWithContact:(id)contact
{
  if ((self = [self initWithNibName:nil bundle:nil]) != nil) {
    m_contact = [contact retain];
  }
  return self;
}

- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super initWithNibName:nibName bundle:bundle]) != nil) {
    m_tableViewInfo = SimNewPageTable();
  }
  return self;
}

- (void)dealloc
{
  [m_contact release];
  [m_tableViewInfo release];
  [super dealloc];
}

- (BOOL)sim_isGroupChat
{
  id userName = [m_contact respondsToSelector:@selector(m_nsUsrName)] ? [m_contact m_nsUsrName] : nil;
  return [userName isKindOfClass:[NSString class]] && [userName hasSuffix:@"@chatroom"];
}

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:[self sim_isGroupChat] ? @"聊天信息" : @"资料设置"];
  [[self view] addSubview:[m_tableViewInfo getTableView]];
}

- (void)viewWillAppear:(BOOL)animated
{
  [super viewWillAppear:animated];
  [self reloadTableView];
}

- (void)reloadTableView
{
  if (SimContactPageRebuildsRows == NULL && [[m_tableViewInfo sections] count] > 0) {
    return;
  }
  [m_tableViewInfo clearAllSection];
  if ([self sim_isGroupChat]) {
    id nick = [m_contact respondsToSelector:@selector(m_nsNickName)] ? [m_contact m_nsNickName] : nil;
    SimAddSection(m_tableViewInfo,
                  [NSArray arrayWithObject:SimNormalCell(NULL, self, @"群聊名称",
                                                         [nick isKindOfClass:[NSString class]] ? nick : nil, YES)]);
    SimAddSection(m_tableViewInfo,
                  [NSArray arrayWithObjects:[WCTableViewCellManager switchCellForSel:@selector(onMute:)
                                                                              target:self
                                                                               title:@"消息免打扰"
                                                                                  on:_muted],
                                            [WCTableViewCellManager switchCellForSel:@selector(onPin:)
                                                                              target:self
                                                                               title:@"置顶聊天"
                                                                                  on:_pinned],
                                            nil]);
  } else {
    SimAddSection(m_tableViewInfo, [NSArray arrayWithObject:SimNormalCell(NULL, self, @"设置备注和标签", nil, YES)]);
    SimAddSection(m_tableViewInfo, [NSArray arrayWithObject:SimNormalCell(NULL, self, @"把他推荐给朋友", nil, YES)]);
    SimAddSection(m_tableViewInfo,
                  [NSArray arrayWithObjects:[WCTableViewCellManager switchCellForSel:@selector(onStar:)
                                                                              target:self
                                                                               title:@"设为星标朋友"
                                                                                  on:_starred],
                                            [WCTableViewCellManager switchCellForSel:@selector(onBlacklist:)
                                                                              target:self
                                                                               title:@"加入黑名单"
                                                                                  on:_blacklisted],
                                            nil]);
  }
  [[m_tableViewInfo getTableView] reloadData];
}

- (void)onStar:(UISwitch *)control
{
  _starred = [control isOn];
}

- (void)onBlacklist:(UISwitch *)control
{
  _blacklisted = [control isOn];
}

- (void)onMute:(UISwitch *)control
{
  _muted = [control isOn];
}

- (void)onPin:(UISwitch *)control
{
  _pinned = [control isOn];
}
@end
