#import "MultiSelectContactsViewController.h"

#import "CContact.h"
#import "MMUINavigationController.h"

id SimHostService(Class serviceClass); /* the core host's service lookup */

NSDictionary *SimHostContacts(void)
{
  /* By name: some host versions have no contact service. */
  Class managerClass = NSClassFromString(@"CContactMgr");
  id manager = managerClass != Nil ? SimHostService(managerClass) : nil;
  id contacts = [manager valueForKey:@"contacts"];
  return [contacts isKindOfClass:[NSDictionary class]] ? contacts : [NSDictionary dictionary];
}

static BOOL IsGroupChat(NSString *userName)
{
  return [userName hasSuffix:@"@chatroom"];
}

static NSInteger CompareKeys(id a, id b, void *context)
{
  return [[a description] compare:[b description]];
}

static NSString *DisplayName(id contact, NSString *userName)
{
  id nick = [contact respondsToSelector:@selector(m_nsNickName)] ? [contact m_nsNickName] : nil;
  return [nick isKindOfClass:[NSString class]] && [nick length] > 0 ? nick : userName;
}

/* What a row's tap toggles. */
@interface MMPickerRow : NSObject {
  MultiSelectContactsViewController *_picker; /* not retained: the picker owns its rows */
  NSString *_userName;
  id _contact;
}
- (id)initWithPicker:(MultiSelectContactsViewController *)picker userName:(NSString *)userName contact:(id)contact;
- (NSString *)userName;
- (id)contact;
- (void)toggle;
@end

@interface MultiSelectContactsViewController (SimRows)
- (NSArray *)sim_listedRows;
- (void)sim_reloadRows;
- (void)sim_toggleRow:(MMPickerRow *)row;
@end

@implementation MMPickerRow

- (id)initWithPicker:(MultiSelectContactsViewController *)picker userName:(NSString *)userName contact:(id)contact
{
  if ((self = [super init]) != nil) {
    _picker = picker;
    _userName = [userName copy];
    _contact = [contact retain];
  }
  return self;
}

- (void)dealloc
{
  [_userName release];
  [_contact release];
  [super dealloc];
}

- (NSString *)userName
{
  return _userName;
}

- (id)contact
{
  return _contact;
}

- (void)toggle
{
  [_picker sim_toggleRow:self];
}
@end

@implementation MultiSelectContactsViewController

- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super initWithNibName:nibName bundle:bundle]) != nil) {
    m_scene = SimPickerSceneFriends;
    m_dicMultiSelect = [[NSMutableDictionary alloc] init];
    m_tableViewMgr = [[WCTableViewManager alloc] initWithFrame:[[UIScreen mainScreen] bounds]
                                                         style:UITableViewStylePlain];
    _rowTargets = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [m_dicMultiSelect release];
  [m_tableViewMgr release];
  [_rowTargets release];
  [_chosenPanel release];
  [super dealloc];
}

- (int)m_scene
{
  return m_scene;
}

- (void)setM_scene:(int)scene
{
  m_scene = scene;
  if ([self isViewLoaded]) {
    [self sim_reloadRows];
  }
}

- (NSMutableDictionary *)m_dicMultiSelect
{
  return m_dicMultiSelect;
}

- (void)setM_dicMultiSelect:(NSMutableDictionary *)selection
{
  [selection retain];
  [m_dicMultiSelect release];
  m_dicMultiSelect = selection;
  if ([self isViewLoaded]) {
    [self sim_reloadRows];
    [self updatePanelBtn];
  }
}

- (id)m_delegate
{
  return m_delegate;
}

- (void)setM_delegate:(id)delegate
{
  m_delegate = delegate;
}

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:m_scene == SimPickerSceneGroupChats ? @"选择群聊" : @"选择联系人"];
  [[self view] addSubview:[m_tableViewMgr getTableView]];
  [self sim_reloadRows];
  [self updatePanelBtn];
}

/* The scene's contacts by user name, ticked as the selection holds them. */
- (NSArray *)sim_listedRows
{
  NSDictionary *contacts = SimHostContacts();
  NSMutableArray *rows = [NSMutableArray array];
  for (NSString *userName in [[contacts allKeys] sortedArrayUsingSelector:@selector(compare:)]) {
    BOOL group = IsGroupChat(userName);
    if ((m_scene == SimPickerSceneFriends && group) || (m_scene == SimPickerSceneGroupChats && !group)) {
      continue;
    }
    MMPickerRow *row = [[MMPickerRow alloc] initWithPicker:self
                                                  userName:userName
                                                   contact:[contacts objectForKey:userName]];
    [rows addObject:row];
    [row release];
  }
  return rows;
}

/* The strip of chosen contacts, sorted by user name: each value's nickname, or its user
 * name. Values are messaged as the contact records the host puts there. */
- (void)sim_reloadChosenPanel
{
  NSMutableArray *panel = [NSMutableArray array];
  NSArray *keys = [[m_dicMultiSelect allKeys] sortedArrayUsingFunction:CompareKeys context:NULL];
  for (id key in keys) {
    CContact *contact = [m_dicMultiSelect objectForKey:key];
    NSString *userName = [contact m_nsUsrName];
    [panel addObject:DisplayName(contact, userName)];
  }
  [_chosenPanel release];
  _chosenPanel = [panel copy];
}

- (NSArray *)sim_chosenPanel
{
  return _chosenPanel != nil ? _chosenPanel : [NSArray array];
}

- (void)sim_reloadRows
{
  [self sim_reloadChosenPanel];
  [_rowTargets setArray:[self sim_listedRows]];
  WCTableViewSectionManager *section = [WCTableViewSectionManager sectionWithHeader:nil Footer:nil];
  for (MMPickerRow *row in _rowTargets) {
    BOOL checked = [m_dicMultiSelect objectForKey:[row userName]] != nil;
    [section addCell:SimCheckCell(@selector(toggle), row, DisplayName([row contact], [row userName]), checked)];
  }
  [m_tableViewMgr clearAllSection];
  [m_tableViewMgr sim_appendSection:section];
  [[m_tableViewMgr getTableView] reloadData];
}

- (void)sim_toggleRow:(MMPickerRow *)row
{
  [row retain];
  if (m_dicMultiSelect == nil) {
    m_dicMultiSelect = [[NSMutableDictionary alloc] init];
  }
  if ([m_dicMultiSelect objectForKey:[row userName]] != nil) {
    [m_dicMultiSelect removeObjectForKey:[row userName]];
  } else if ([row contact] != nil) {
    [m_dicMultiSelect setObject:[row contact] forKey:[row userName]];
  }
  [self sim_reloadRows];
  [self updatePanelBtn];
  [row release];
}

- (void)updatePanelBtn
{
  UINavigationItem *item = [self navigationItem];
  [item setLeftBarButtonItem:[MMUICommonUtil getBarButtonWithTitle:@"取消"
                                                            target:self
                                                            action:@selector(onCancel:)
                                                             style:UIBarButtonItemStylePlain]];
  NSUInteger count = [m_dicMultiSelect count];
  NSString *title = count > 0 ? [NSString stringWithFormat:@"确定(%lu)", (unsigned long)count] : @"确定";
  [item setRightBarButtonItem:[MMUICommonUtil getBarButtonWithTitle:title
                                                             target:self
                                                             action:@selector(onDone:)
                                                              style:UIBarButtonItemStyleDone]];
}

- (NSArray *)sim_chosenRecords
{
  NSMutableArray *chosen = [NSMutableArray array];
  NSMutableSet *listed = [NSMutableSet set];
  for (MMPickerRow *row in [self sim_listedRows]) {
    [listed addObject:[row userName]];
    id value = [m_dicMultiSelect objectForKey:[row userName]];
    if (value != nil) {
      [chosen addObject:value];
    }
  }
  NSArray *keys = [[m_dicMultiSelect allKeys] sortedArrayUsingFunction:CompareKeys context:NULL];
  for (id key in keys) {
    if (![listed containsObject:key]) {
      [chosen addObject:[m_dicMultiSelect objectForKey:key]];
    }
  }
  return chosen;
}

- (void)onDone:(id)sender
{
  [self retain];
  id delegate = m_delegate;
  if ([delegate respondsToSelector:@selector(onMultiSelectContactReturnForSns:)]) {
    [delegate onMultiSelectContactReturnForSns:[self sim_chosenRecords]];
  } else {
    [self dismissViewControllerAnimated:YES completion:nil];
  }
  [self release];
}

- (void)onCancel:(id)sender
{
  [self retain];
  id delegate = m_delegate;
  if ([delegate respondsToSelector:@selector(onMultiSelectContactCancelForSns)]) {
    [delegate onMultiSelectContactCancelForSns];
  } else {
    [self dismissViewControllerAnimated:YES completion:nil];
  }
  [self release];
}
@end

static MMContactPickerLogic *currentLogic;
static NSArray *lastChoice;
static BOOL lastCancelled;

@implementation MMContactPickerLogic

+ (void)sim_openPickerFrom:(UIViewController *)presenter scene:(int)scene
{
  MMContactPickerLogic *logic = [[MMContactPickerLogic alloc] init];
  MultiSelectContactsViewController *picker = [[MultiSelectContactsViewController alloc] init];
  [picker setM_scene:scene];
  [picker setM_delegate:logic];
  logic->_picker = picker;
  MMUINavigationController *navigation = [[MMUINavigationController alloc] initWithRootViewController:picker];
  [currentLogic release];
  currentLogic = logic;
  [presenter presentViewController:navigation animated:YES completion:nil];
  [navigation release];
  [picker release];
}

+ (NSArray *)sim_lastChoice
{
  return lastChoice;
}

+ (BOOL)sim_lastCancelled
{
  return lastCancelled;
}

- (void)onMultiSelectContactReturnForSns:(NSArray *)contacts
{
  NSMutableArray *names = [NSMutableArray array];
  for (id contact in contacts) {
    id name = [contact respondsToSelector:@selector(m_nsUsrName)] ? [contact m_nsUsrName] : nil;
    [names addObject:[name isKindOfClass:[NSString class]] ? name : @""];
  }
  [lastChoice release];
  lastChoice = [names copy];
  lastCancelled = NO;
  [_picker dismissViewControllerAnimated:YES completion:nil];
}

- (void)onMultiSelectContactCancelForSns
{
  lastCancelled = YES;
  [_picker dismissViewControllerAnimated:YES completion:nil];
}
@end
