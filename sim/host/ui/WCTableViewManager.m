#import "WCTableViewManager.h"

/* What a picker row's target answers. */
@interface NSObject (SimPickerRowTarget)
- (NSString *)userName;
@end

static id CopiedIfString(id value)
{
  return [value isKindOfClass:[NSString class]] ? [value copy] : [value retain];
}

@interface WCTableViewCellManager (SimMaking)
- (id)initWithKind:(NSString *)kind
               sel:(SEL)sel
            target:(id)target
             title:(NSString *)title
        rightValue:(NSString *)rightValue
        disclosure:(BOOL)disclosure
           checked:(BOOL)checked;
@end

/* Every row maker's row, autoreleased. */
static WCTableViewCellManager *NewCell(NSString *kind, SEL sel, id target, NSString *title, NSString *rightValue,
                                       BOOL disclosure, BOOL checked)
{
  return [[[WCTableViewCellManager alloc] initWithKind:kind
                                                  sel:sel
                                               target:target
                                                title:title
                                           rightValue:rightValue
                                           disclosure:disclosure
                                              checked:checked] autorelease];
}

@implementation WCTableViewCellManager
@synthesize sim_kind = _kind, sim_title = _title, sim_rightValue = _rightValue, sim_switch = _switch,
            sim_disclosure = _disclosure, sim_checked = _checked;

- (id)initWithKind:(NSString *)kind
               sel:(SEL)sel
            target:(id)target
             title:(NSString *)title
        rightValue:(NSString *)rightValue
        disclosure:(BOOL)disclosure
           checked:(BOOL)checked
{
  if ((self = [super init]) != nil) {
    _kind = [kind copy];
    _selector = sel;
    _target = target;
    _title = CopiedIfString(title);
    _rightValue = CopiedIfString(rightValue);
    _disclosure = disclosure ? YES : NO;
    _checked = checked ? YES : NO;
  }
  return self;
}

- (void)dealloc
{
  [_kind release];
  [_title release];
  [_rightValue release];
  [_switch release];
  [super dealloc];
}

+ (WCTableViewCellManager *)switchCellForSel:(SEL)sel target:(id)target title:(NSString *)title on:(BOOL)on
{
  WCTableViewCellManager *cell = NewCell(@"switch", sel, target, title, nil, NO, NO);
  cell->_switch = [[UISwitch alloc] init];
  [cell->_switch setOn:on];
  [cell->_switch addTarget:target action:sel forControlEvents:UIControlEventValueChanged];
  return cell;
}

+ (WCTableViewCellManager *)normalCellForSel:(SEL)sel
                                      target:(id)target
                                       title:(NSString *)title
                                  rightValue:(NSString *)rightValue
{
  return SimNormalCell(sel, target, title, rightValue, NO);
}

- (NSString *)sim_userName
{
  return [_kind isEqualToString:@"check"] && [_target respondsToSelector:@selector(userName)] ? [_target userName] : nil;
}

- (BOOL)sim_tap
{
  if (_switch != nil) {
    return NO;
  }
  if (_selector != NULL && _target != nil) {
    [self retain];
    [_target performSelector:_selector];
    [self release];
  }
  return YES;
}
@end

WCTableViewCellManager *SimNormalCell(SEL sel, id target, NSString *title, NSString *rightValue, BOOL disclosure)
{
  return NewCell(@"value", sel, target, title, rightValue, disclosure, NO);
}

WCTableViewCellManager *SimCheckCell(SEL sel, id target, NSString *title, BOOL checked)
{
  return NewCell(@"check", sel, target, title, nil, NO, checked);
}

@implementation WCTableViewSectionManager
@synthesize sim_header = _header, sim_footer = _footer;

+ (WCTableViewSectionManager *)sectionWithHeader:(NSString *)header Footer:(NSString *)footer
{
  WCTableViewSectionManager *section = [[self alloc] init];
  section->_header = CopiedIfString(header);
  section->_footer = CopiedIfString(footer);
  section->_cells = [[NSMutableArray alloc] init];
  return [section autorelease];
}

- (void)dealloc
{
  [_header release];
  [_footer release];
  [_cells release];
  [super dealloc];
}

- (void)addCell:(WCTableViewCellManager *)cell
{
  if (cell != nil) {
    [_cells addObject:cell];
  }
}

- (NSArray *)cells
{
  return [NSArray arrayWithArray:_cells];
}

- (NSArray *)sim_cells
{
  return [self cells];
}

@end

@implementation WCTableViewManager

- (id)initWithFrame:(CGRect)frame style:(UITableViewStyle)style
{
  if ((self = [super init]) != nil) {
    _tableView = [[UITableView alloc] initWithFrame:frame style:style];
    [_tableView setDataSource:self];
    _sections = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)dealloc
{
  /* The table view may outlive us inside its page's view. */
  [_tableView setDataSource:nil];
  [_tableView release];
  [_sections release];
  [super dealloc];
}

- (UITableView *)getTableView
{
  return _tableView;
}

- (WCTableViewSectionManager *)getSectionAt:(NSInteger)index
{
  if (index < 0 || (NSUInteger)index >= [_sections count]) {
    return nil;
  }
  return [_sections objectAtIndex:(NSUInteger)index];
}

- (void)sim_appendSection:(WCTableViewSectionManager *)section
{
  if (section != nil) {
    [_sections addObject:section];
  }
}

- (void)clearAllSection
{
  [_sections removeAllObjects];
}

- (NSArray *)sections
{
  return [NSArray arrayWithArray:_sections];
}

- (NSArray *)sim_sectionsForTableView:(UITableView *)tableView
{
  return [self sections];
}
@end

WCTableViewManager *SimNewPageTable(void)
{
  return [[WCTableViewManager alloc] initWithFrame:[[UIScreen mainScreen] bounds] style:UITableViewStyleGrouped];
}

void SimAddSection(WCTableViewManager *table, NSArray *cells)
{
  WCTableViewSectionManager *section = [WCTableViewSectionManager sectionWithHeader:nil Footer:nil];
  for (WCTableViewCellManager *cell in cells) {
    [section addCell:cell];
  }
  [table sim_appendSection:section];
}
