#import "UIKit.h"

@implementation UIBarButtonItem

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

- (NSString *)title
{
  return _title;
}

- (void)setTitle:(NSString *)title
{
  NSString *copy = [title copy];
  [_title release];
  _title = copy;
}

- (id)target
{
  return _target;
}

- (SEL)action
{
  return _action;
}


- (UIBarButtonItemStyle)style
{
  return _style;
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

- (void)dealloc
{
  [_title release];
  [_leftBarButtonItem release];
  [_rightBarButtonItem release];
  [super dealloc];
}

- (NSString *)title
{
  return _title;
}

- (void)setTitle:(NSString *)title
{
  NSString *copy = [title copy];
  [_title release];
  _title = copy;
}

- (UIBarButtonItem *)leftBarButtonItem
{
  return _leftBarButtonItem;
}

- (void)setLeftBarButtonItem:(UIBarButtonItem *)item
{
  [item retain];
  [_leftBarButtonItem release];
  _leftBarButtonItem = item;
}

- (void)setLeftBarButtonItem:(UIBarButtonItem *)item animated:(BOOL)animated
{
  [self setLeftBarButtonItem:item];
}

- (UIBarButtonItem *)rightBarButtonItem
{
  return _rightBarButtonItem;
}

- (void)setRightBarButtonItem:(UIBarButtonItem *)item
{
  [item retain];
  [_rightBarButtonItem release];
  _rightBarButtonItem = item;
}

- (void)setRightBarButtonItem:(UIBarButtonItem *)item animated:(BOOL)animated
{
  [self setRightBarButtonItem:item];
}
@end
