#import "MMUINavigationController.h"

@implementation UiUtil

+ (CGFloat)normalStatusBarHeight
{
  return 20;
}

+ (CGFloat)navigationBarHeight
{
  return 44;
}
@end

@implementation WCColor

+ (UIColor *)backgroundColor
{
  return [UIColor colorWithRed:0.937 green:0.937 blue:0.957 alpha:1.0];
}
@end
