#import "UIKit.h"

@implementation UIBarButtonItem
@synthesize title = _title, target = _target, action = _action, style = _style;

- (id)initWithTitle:(NSString *)title style:(UIBarButtonItemStyle)style target:(id)target action:(SEL)action
{
  if ((self = [super init]) != nil) {
    _title = [title copy];
    _style = style;
    _target = target;
    _action = action;
  }
  return self;
}

- (void)dealloc
{
  [_title release];
  [super dealloc];
}

- (void)sim_tap
{
  if (_action == NULL || _target == nil) {
    return;
  }
  [self retain];
  [_target performSelector:_action withObject:self];
  [self release];
}
@end

@implementation UINavigationItem
@synthesize title = _title, leftBarButtonItem = _leftBarButtonItem, rightBarButtonItem = _rightBarButtonItem;

- (void)dealloc
{
  [_title release];
  [_leftBarButtonItem release];
  [_rightBarButtonItem release];
  [super dealloc];
}

- (void)setLeftBarButtonItem:(UIBarButtonItem *)item animated:(BOOL)animated
{
  [self setLeftBarButtonItem:item];
}

- (void)setRightBarButtonItem:(UIBarButtonItem *)item animated:(BOOL)animated
{
  [self setRightBarButtonItem:item];
}
@end
