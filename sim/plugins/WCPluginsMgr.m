#import "WCPluginsMgr.h"

#import "WCTableViewManager.h"

@implementation WCPluginsMgr

+ (WCPluginsMgr *)sharedInstance
{
  static WCPluginsMgr *instance = nil;
  @synchronized(self) {
    if (instance == nil) {
      instance = [[WCPluginsMgr alloc] init];
    }
  }
  return instance;
}

- (id)init
{
  if ((self = [super init]) != nil) {
    _records = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)registerControllerWithTitle:(NSString *)title version:(NSString *)version controller:(NSString *)controller
{
  NSMutableDictionary *record = [NSMutableDictionary dictionary];
  if (title != nil) {
    [record setObject:title forKey:@"title"];
  }
  if (version != nil) {
    [record setObject:version forKey:@"version"];
  }
  if (controller != nil) {
    [record setObject:controller forKey:@"controller"];
  }
  @synchronized(self) {
    [_records addObject:record];
  }
}

- (NSArray *)sim_records
{
  @synchronized(self) {
    return [NSArray arrayWithArray:_records];
  }
}
@end

/* What one row opens. */
@interface WCPluginRow : NSObject {
  UIViewController *_page; /* not retained: the page owns its rows */
  id _controllerName;
}
- (id)initWithPage:(UIViewController *)page controllerName:(id)name;
- (void)open;
@end

@implementation WCPluginRow

- (id)initWithPage:(UIViewController *)page controllerName:(id)name
{
  if ((self = [super init]) != nil) {
    _page = page;
    _controllerName = [name retain];
  }
  return self;
}

- (void)dealloc
{
  [_controllerName release];
  [super dealloc];
}

- (void)open
{
  Class controllerClass =
      [_controllerName isKindOfClass:[NSString class]] ? NSClassFromString(_controllerName) : Nil;
  if (controllerClass == Nil || ![controllerClass isSubclassOfClass:[UIViewController class]]) {
    NSLog(@"WCPluginsMgr: no controller class %@", _controllerName);
    return;
  }
  UIViewController *controller = [[controllerClass alloc] init];
  [[_page navigationController] pushViewController:controller animated:YES];
  [controller release];
}
@end

@implementation WCPluginsViewController

- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super initWithNibName:nibName bundle:bundle]) != nil) {
    _rowTargets = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [_tableManager release];
  [_rowTargets release];
  [super dealloc];
}

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:@"插件管理"];
  _tableManager = [[NSClassFromString(@"WCTableViewManager") alloc] initWithFrame:[[UIScreen mainScreen] bounds]
                                                                            style:UITableViewStyleGrouped];
  if (_tableManager != nil) {
    [[self view] addSubview:[_tableManager getTableView]];
  }
}

- (void)viewWillAppear:(BOOL)animated
{
  [super viewWillAppear:animated];
  Class sectionClass = NSClassFromString(@"WCTableViewSectionManager");
  Class cellClass = NSClassFromString(@"WCTableViewCellManager");
  if (_tableManager == nil || sectionClass == Nil || cellClass == Nil) {
    return;
  }
  [_tableManager clearAllSection];
  [_rowTargets removeAllObjects];
  id section = [sectionClass sectionWithHeader:@"已安装插件" Footer:nil];
  BOOL disclosure = [cellClass respondsToSelector:@selector(normalCellForSel:target:title:rightValue:
                                                                 WithDisclosureIndicator:)];
  for (NSDictionary *record in [[WCPluginsMgr sharedInstance] sim_records]) {
    WCPluginRow *row = [[WCPluginRow alloc] initWithPage:self controllerName:[record objectForKey:@"controller"]];
    [_rowTargets addObject:row];
    [row release];
    NSString *title = [record objectForKey:@"title"];
    NSString *version = [record objectForKey:@"version"];
    id cell = disclosure ? [cellClass normalCellForSel:@selector(open)
                                                target:row
                                                 title:title
                                            rightValue:version
                               WithDisclosureIndicator:YES]
                         : [cellClass normalCellForSel:@selector(open) target:row title:title rightValue:version];
    [section addCell:cell];
  }
  [_tableManager addSection:section];
  [[_tableManager getTableView] reloadData];
}
@end
