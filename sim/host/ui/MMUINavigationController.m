#import "MMUINavigationController.h"

@implementation MMUINavigationController

- (void)PushViewController:(UIViewController *)controller animated:(BOOL)animated
{
  [self pushViewController:controller animated:animated];
}
@end

@implementation MMUICommonUtil

+ (UIBarButtonItem *)getBarButtonWithTitle:(NSString *)title target:(id)target action:(SEL)action style:(NSInteger)style
{
  return [[[UIBarButtonItem alloc] initWithTitle:title style:style target:target action:action] autorelease];
}
@end
