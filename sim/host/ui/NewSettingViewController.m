#import "NewSettingViewController.h"

#import "MMUINavigationController.h"

@implementation SimTablePage

- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super initWithNibName:nibName bundle:bundle]) != nil) {
    m_tableViewMgr = SimNewPageTable();
  }
  return self;
}

- (void)dealloc
{
  [m_tableViewMgr release];
  [super dealloc];
}

- (void)viewDidLoad
{
  [super viewDidLoad];
  [[self view] addSubview:[m_tableViewMgr getTableView]];
}
@end

@implementation NewSettingViewController

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:@"设置"];
}

- (void)viewWillAppear:(BOOL)animated
{
  [super viewWillAppear:animated];
  [self willAppear];
}

- (void)willAppear
{
  BOOL rebuilds = SimSettingsPageRebuildsRows != NULL && SimSettingsPageRebuildsRows();
  if (rebuilds || [[m_tableViewMgr sections] count] == 0) {
    [m_tableViewMgr clearAllSection];
    SimAddSection(m_tableViewMgr, [NSArray arrayWithObject:SimNormalCell(@selector(openAccountSecurity), self,
                                                                      @"帐号与安全", nil, YES)]);
    SimAddSection(m_tableViewMgr,
               [NSArray arrayWithObjects:SimNormalCell(@selector(openNotifications), self, @"新消息通知", nil, YES),
                                         SimNormalCell(@selector(openPrivacy), self, @"隐私", nil, YES),
                                         SimNormalCell(@selector(openGeneral), self, @"通用", nil, YES), nil]);
    SimAddSection(m_tableViewMgr,
               [NSArray arrayWithObjects:SimNormalCell(@selector(openHelp), self, @"帮助与反馈", nil, YES),
                                         SimNormalCell(@selector(openAbout), self, @"关于微信", @"版本8.0.0", YES),
                                         nil]);
  }
  [[m_tableViewMgr getTableView] reloadData];
}

/* The host's own pages behind its rows are not part of the simulation. */
- (void)openAccountSecurity
{
}

- (void)openNotifications
{
}

- (void)openPrivacy
{
}

- (void)openGeneral
{
}

- (void)openHelp
{
}

- (void)openAbout
{
}
@end

@implementation MMMeViewController

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:@"我"];
  SimAddSection(m_tableViewMgr, [NSArray arrayWithObjects:SimNormalCell(NULL, self, @"收藏", nil, YES),
                                                       SimNormalCell(NULL, self, @"朋友圈", nil, YES), nil]);
  SimAddSection(m_tableViewMgr, [NSArray arrayWithObject:SimNormalCell(@selector(openSetting), self, @"设置", nil, YES)]);
  [[m_tableViewMgr getTableView] reloadData];
}

- (void)openSetting
{
  NewSettingViewController *page = [[NewSettingViewController alloc] init];
  [(MMUINavigationController *)[self navigationController] PushViewController:page animated:YES];
  [page release];
}
@end
