#import "UIKitInternal.h"

@implementation UINavigationController

- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super initWithNibName:nibName bundle:bundle]) != nil) {
    _viewControllers = [[NSMutableArray alloc] init];
  }
  return self;
}

- (id)initWithRootViewController:(UIViewController *)root
{
  if ((self = [self initWithNibName:nil bundle:nil]) != nil) {
    [self pushViewController:root animated:NO];
  }
  return self;
}

- (void)dealloc
{
  for (UIViewController *controller in _viewControllers) {
    [controller sim_setNavigationController:nil];
  }
  [_viewControllers release];
  [super dealloc];
}

- (NSArray *)viewControllers
{
  return [NSArray arrayWithArray:_viewControllers];
}

- (UIViewController *)topViewController
{
  return [_viewControllers lastObject];
}

- (UIViewController *)visibleViewController
{
  UIViewController *presented = [self presentedViewController];
  return presented != nil ? presented : [self topViewController];
}

- (void)pushViewController:(UIViewController *)controller animated:(BOOL)animated
{
  if (controller == nil) {
    NSLog(@"Application tried to push a nil view controller on %@", self);
    return;
  }
  if ([_viewControllers indexOfObjectIdenticalTo:controller] != NSNotFound) {
    [NSException raise:NSInvalidArgumentException
                format:@"Pushing the same view controller instance more than once is not supported (%@)", controller];
  }
  if ([controller navigationController] != nil || [controller isKindOfClass:[UINavigationController class]]) {
    [NSException raise:NSInvalidArgumentException format:@"Pushing a navigation controller or a controller "
                                                         @"of another stack is not supported (%@)",
                                                         controller];
  }
  UIViewController *covered = [self topViewController];
  [_viewControllers addObject:controller];
  [controller sim_setNavigationController:self];
  if (_inWindow) {
    [covered sim_disappear];
    [controller sim_appear];
  }
}

- (UIViewController *)popViewControllerAnimated:(BOOL)animated
{
  if ([_viewControllers count] < 2) {
    return nil;
  }
  UIViewController *popped = [[[_viewControllers lastObject] retain] autorelease];
  [_viewControllers removeLastObject];
  [popped sim_disappear];
  [popped sim_setNavigationController:nil];
  if (_inWindow) {
    [[self topViewController] sim_appear];
  }
  return popped;
}

- (NSArray *)popToRootViewControllerAnimated:(BOOL)animated
{
  NSMutableArray *popped = [NSMutableArray array];
  while ([_viewControllers count] > 1) {
    [popped insertObject:[self popViewControllerAnimated:animated] atIndex:0];
  }
  return popped;
}

- (void)sim_appear
{
  _inWindow = YES;
  [self view];
  [[self topViewController] sim_appear];
}

- (void)sim_disappear
{
  _inWindow = NO;
  [[self topViewController] sim_disappear];
}
@end

@implementation UIWindow

- (void)dealloc
{
  [_rootViewController sim_disappear];
  [_rootViewController release];
  [super dealloc];
}

- (UIViewController *)rootViewController
{
  return _rootViewController;
}

- (void)setRootViewController:(UIViewController *)controller
{
  UIViewController *old = _rootViewController;
  _rootViewController = [controller retain];
  [old sim_disappear];
  [old autorelease];
  [controller sim_appear];
}

- (void)makeKeyAndVisible
{
  [[UIApplication sharedApplication] sim_setKeyWindow:self];
}
@end

@implementation UIApplication

+ (UIApplication *)sharedApplication
{
  static UIApplication *application = nil;
  @synchronized(self) {
    if (application == nil) {
      application = [[UIApplication alloc] init];
    }
  }
  return application;
}

- (UIWindow *)keyWindow
{
  return _keyWindow;
}

- (void)sim_setKeyWindow:(UIWindow *)window
{
  [window retain];
  [_keyWindow release];
  _keyWindow = window;
}
@end
