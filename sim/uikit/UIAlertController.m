#import "SimBlock.h"
#import "UIKit.h"

@interface UIAlertAction (SimHandler)
- (void *)sim_handler;
@end

@implementation UITextField
@synthesize text = _text, placeholder = _placeholder;

- (void)dealloc
{
  [_text release];
  [_placeholder release];
  [super dealloc];
}

- (NSString *)text
{
  return _text != nil ? _text : @"";
}
@end

@implementation UIAlertAction

+ (id)actionWithTitle:(NSString *)title style:(UIAlertActionStyle)style handler:(id)handler
{
  void *copied = SimBlockCopy(handler); /* raises before anything is made */
  UIAlertAction *action = [[self alloc] init];
  action->_title = [title copy];
  action->_style = style;
  action->_enabled = YES;
  action->_handler = copied;
  return [action autorelease];
}

- (void)dealloc
{
  SimBlockRelease(_handler);
  [_title release];
  [super dealloc];
}

- (NSString *)title
{
  return _title;
}

- (UIAlertActionStyle)style
{
  return _style;
}

- (BOOL)isEnabled
{
  return _enabled;
}

- (void)setEnabled:(BOOL)enabled
{
  _enabled = enabled ? YES : NO;
}

- (void *)sim_handler
{
  return _handler;
}
@end

@implementation UIAlertController

/* Shown over its presenter, whose view stays in the window (UIKit's own presentation of
 * alerts and action sheets). */
- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super initWithNibName:nibName bundle:bundle]) != nil) {
    _modalPresentationStyle = UIModalPresentationCustom;
  }
  return self;
}

+ (id)alertControllerWithTitle:(NSString *)title
                       message:(NSString *)message
                preferredStyle:(UIAlertControllerStyle)style
{
  UIAlertController *alert = [[self alloc] init];
  [alert setTitle:title];
  alert->_message = [message copy];
  alert->_preferredStyle = style;
  alert->_actions = [[NSMutableArray alloc] init];
  alert->_textFields = [[NSMutableArray alloc] init];
  return [alert autorelease];
}

- (void)dealloc
{
  [_message release];
  [_actions release];
  [_textFields release];
  [super dealloc];
}

- (void)addAction:(UIAlertAction *)action
{
  if (action == nil) {
    return;
  }
  if ([action style] == UIAlertActionStyleCancel) {
    for (UIAlertAction *held in _actions) {
      if ([held style] == UIAlertActionStyleCancel) {
        [NSException raise:NSInternalInconsistencyException
                    format:@"UIAlertController can only have one action with a style of UIAlertActionStyleCancel"];
      }
    }
  }
  [_actions addObject:action];
}

- (NSArray *)actions
{
  return [NSArray arrayWithArray:_actions];
}

- (void)addTextFieldWithConfigurationHandler:(id)handler
{
  if (_preferredStyle != UIAlertControllerStyleAlert) {
    [NSException raise:NSInternalInconsistencyException
                format:@"Text fields can only be added to an alert controller of style UIAlertControllerStyleAlert"];
  }
  UITextField *field = [[UITextField alloc] init];
  [_textFields addObject:field];
  [field release];
  /* Configured at once; the handler is not kept. */
  void *configure = SimBlockCopy(handler);
  SimBlockCallWithObject(configure, field);
  SimBlockRelease(configure);
}

- (NSArray *)textFields
{
  return [NSArray arrayWithArray:_textFields];
}

- (NSString *)message
{
  return _message;
}

- (void)setMessage:(NSString *)message
{
  NSString *copy = [message copy];
  [_message release];
  _message = copy;
}

- (UIAlertControllerStyle)preferredStyle
{
  return _preferredStyle;
}

- (BOOL)sim_tapAction:(UIAlertAction *)action
{
  if ([_actions indexOfObjectIdenticalTo:action] == NSNotFound || ![action isEnabled]) {
    return NO;
  }
  [self retain];
  [action retain];
  [self dismissViewControllerAnimated:YES completion:nil];
  SimBlockCallWithObject([action sim_handler], action);
  [action release];
  [self release];
  return YES;
}
@end
