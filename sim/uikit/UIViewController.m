#import "UIKitInternal.h"

@implementation UIViewController

- (id)init
{
  return [self initWithNibName:nil bundle:nil];
}

- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle
{
  if ((self = [super init]) != nil) {
    _automaticallyAdjustsScrollViewInsets = YES;
  }
  return self;
}

- (void)dealloc
{
  /* Freed while presenting: what it presents goes with it. */
  [_presentedViewController sim_setPresentingViewController:nil];
  [_presentedViewController release];
  [_view release];
  [_title release];
  [_navigationItem release];
  [super dealloc];
}

- (UIView *)view
{
  if (_view == nil) {
    [self loadView];
    if (_view == nil) {
      _view = [[UIView alloc] initWithFrame:[[UIScreen mainScreen] bounds]];
    }
    [self viewDidLoad];
  }
  return _view;
}

- (BOOL)isViewLoaded
{
  return _view != nil;
}

- (void)loadView
{
  [_view release];
  _view = [[UIView alloc] initWithFrame:[[UIScreen mainScreen] bounds]];
}

- (void)viewDidLoad
{
}

- (void)viewWillAppear:(BOOL)animated
{
}

- (void)viewDidAppear:(BOOL)animated
{
}

- (void)viewWillDisappear:(BOOL)animated
{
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
  [[self navigationItem] setTitle:copy];
}

- (UINavigationItem *)navigationItem
{
  if (_navigationItem == nil) {
    _navigationItem = [[UINavigationItem alloc] init];
    [_navigationItem setTitle:_title];
  }
  return _navigationItem;
}

- (UINavigationController *)navigationController
{
  return _navigationController;
}

/* Whether presenting `controller` takes its presenter's view out of the window. */
static BOOL SimCoversPresenter(UIViewController *controller)
{
  switch ([controller modalPresentationStyle]) {
  case UIModalPresentationCustom:
  case UIModalPresentationOverFullScreen:
  case UIModalPresentationOverCurrentContext:
  case UIModalPresentationPopover:
    return NO;
  default:
    return YES;
  }
}

/* A full-screen presentation belongs to the outermost container. */
- (UIViewController *)sim_contextRoot
{
  UIViewController *root = self;
  while (root->_navigationController != nil) {
    root = root->_navigationController;
  }
  return root;
}

- (void)presentViewController:(UIViewController *)controller animated:(BOOL)animated completion:(id)completion
{
  UIViewController *root = [self sim_contextRoot];
  if (controller == nil) {
    return;
  }
  if (root->_presentedViewController != nil) {
    NSLog(@"Warning: Attempt to present %@ on %@ which is already presenting %@", controller, root,
          root->_presentedViewController);
    return;
  }
  if ([controller presentingViewController] != nil || [controller navigationController] != nil) {
    [NSException raise:NSInvalidArgumentException
                format:@"Application tried to present modally an active controller %@", controller];
  }
  root->_presentedViewController = [controller retain];
  [controller sim_setPresentingViewController:root];
  if (root->_inWindow) {
    if (SimCoversPresenter(controller)) {
      [root sim_disappear];
      root->_coveredByPresented = YES;
    }
    [controller sim_appear];
  }
}

/* `reveal`: whether this controller comes back into view, as it does unless what presents
 * it is being dismissed too. */
- (void)sim_dismissPresentedRevealing:(BOOL)reveal
{
  UIViewController *presented = _presentedViewController;
  if (presented == nil) {
    return;
  }
  [presented sim_dismissPresentedRevealing:NO];
  _presentedViewController = nil;
  [presented sim_setPresentingViewController:nil];
  [presented sim_disappear];
  if (_coveredByPresented) {
    _coveredByPresented = NO;
    if (reveal) {
      [self sim_appear];
    }
  }
  /* The caller may be the presented controller's own method: keep it alive until then. */
  [presented autorelease];
}

- (void)sim_dismissPresented
{
  [self sim_dismissPresentedRevealing:YES];
}

- (void)dismissViewControllerAnimated:(BOOL)animated completion:(id)completion
{
  UIViewController *root = [self sim_contextRoot];
  if (root->_presentedViewController != nil) {
    [root sim_dismissPresented];
  } else {
    [root->_presentingViewController sim_dismissPresented];
  }
}

- (UIViewController *)presentedViewController
{
  return [self sim_contextRoot]->_presentedViewController;
}

- (UIViewController *)presentingViewController
{
  return [self sim_contextRoot]->_presentingViewController;
}

- (UIModalPresentationStyle)modalPresentationStyle
{
  return _modalPresentationStyle;
}

- (void)setModalPresentationStyle:(UIModalPresentationStyle)style
{
  _modalPresentationStyle = style;
}

- (BOOL)automaticallyAdjustsScrollViewInsets
{
  return _automaticallyAdjustsScrollViewInsets;
}

- (void)setAutomaticallyAdjustsScrollViewInsets:(BOOL)adjusts
{
  _automaticallyAdjustsScrollViewInsets = adjusts ? YES : NO;
}
@end

@implementation UIViewController (SimContainment)

- (void)sim_setNavigationController:(UINavigationController *)navigationController
{
  _navigationController = navigationController;
}

- (void)sim_setPresentingViewController:(UIViewController *)presenting
{
  _presentingViewController = presenting;
}

- (BOOL)sim_inWindow
{
  return _inWindow;
}

- (void)sim_appear
{
  _inWindow = YES;
  [self view];
  [self viewWillAppear:NO];
  [self viewDidAppear:NO];
}

- (void)sim_disappear
{
  if (_inWindow) {
    [self viewWillDisappear:NO];
  }
  _inWindow = NO;
}
@end
