#import "UIKit.h"

@implementation UIView

- (id)init
{
  return [self initWithFrame:CGRectMake(0, 0, 0, 0)];
}

- (id)initWithFrame:(CGRect)frame
{
  if ((self = [super init]) != nil) {
    _frame = frame;
    _subviews = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)dealloc
{
  for (UIView *view in _subviews) {
    view->_superview = nil;
  }
  [_subviews release];
  [_backgroundColor release];
  [super dealloc];
}

- (CGRect)frame
{
  return _frame;
}

- (void)setFrame:(CGRect)frame
{
  _frame = frame;
}

- (CGRect)bounds
{
  return CGRectMake(0, 0, _frame.size.width, _frame.size.height);
}

- (NSArray *)subviews
{
  return [NSArray arrayWithArray:_subviews];
}

- (UIView *)superview
{
  return _superview;
}

- (void)addSubview:(UIView *)view
{
  if (view == nil || view == self) {
    return;
  }
  [view retain];
  [view removeFromSuperview];
  [_subviews addObject:view];
  view->_superview = self;
  [view release];
}

- (void)removeFromSuperview
{
  UIView *superview = _superview;
  if (superview == nil) {
    return;
  }
  _superview = nil;
  [superview->_subviews removeObjectIdenticalTo:self];
}

- (UIColor *)backgroundColor
{
  return _backgroundColor;
}

- (void)setBackgroundColor:(UIColor *)color
{
  [color retain];
  [_backgroundColor release];
  _backgroundColor = color;
}
@end

@interface UITableView (SimLoading)
- (void)sim_takeSections;
@end

@implementation UITableView

- (id)initWithFrame:(CGRect)frame
{
  return [self initWithFrame:frame style:UITableViewStylePlain];
}

- (id)initWithFrame:(CGRect)frame style:(UITableViewStyle)style
{
  if ((self = [super initWithFrame:frame]) != nil) {
    _style = style;
  }
  return self;
}

- (void)dealloc
{
  [_shownSections release];
  [super dealloc];
}

- (UITableViewStyle)style
{
  return _style;
}

- (id)dataSource
{
  return _dataSource;
}

- (void)setDataSource:(id)dataSource
{
  _dataSource = dataSource;
}

- (void)sim_takeSections
{
  NSMutableArray *shown = [NSMutableArray array];
  if ([_dataSource respondsToSelector:@selector(sim_sectionsForTableView:)]) {
    for (id section in [_dataSource sim_sectionsForTableView:self]) {
      NSArray *cells = [section respondsToSelector:@selector(sim_cells)] ? [section sim_cells] : nil;
      [shown addObject:[NSDictionary dictionaryWithObjectsAndKeys:section, @"section",
                                                                  [NSArray arrayWithArray:cells], @"cells", nil]];
    }
  }
  [_shownSections release];
  _shownSections = [shown copy];
}

- (void)reloadData
{
  [self sim_takeSections];
  _reloadCount++;
}

- (NSArray *)sim_shownSections
{
  if (_shownSections == nil) {
    [self sim_takeSections]; /* the table's own first load, not a reload anyone asked for */
  }
  return _shownSections;
}

- (NSUInteger)sim_reloadCount
{
  return _reloadCount;
}
@end

@implementation UISwitch

- (id)initWithFrame:(CGRect)frame
{
  if ((self = [super initWithFrame:frame]) != nil) {
    _actions = [[NSMutableArray alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [_actions release];
  [super dealloc];
}

- (BOOL)isOn
{
  return _on;
}

- (void)setOn:(BOOL)on
{
  _on = on ? YES : NO;
}

- (void)setOn:(BOOL)on animated:(BOOL)animated
{
  [self setOn:on];
}

- (void)addTarget:(id)target action:(SEL)action forControlEvents:(UIControlEvents)events
{
  if (action == NULL || (events & UIControlEventValueChanged) == 0) {
    return;
  }
  [_actions addObject:[NSArray arrayWithObjects:[NSValue valueWithNonretainedObject:target],
                                                NSStringFromSelector(action), nil]];
}

- (void)sim_flip
{
  _on = !_on;
  /* An action may add or remove actions; send to those there were at the flip. */
  NSArray *actions = [NSArray arrayWithArray:_actions];
  [self retain];
  for (NSArray *pair in actions) {
    id target = [[pair objectAtIndex:0] nonretainedObjectValue];
    [target performSelector:NSSelectorFromString([pair objectAtIndex:1]) withObject:self];
  }
  [self release];
}
@end
