#import "UIKit.h"

@implementation UIScreen

+ (UIScreen *)mainScreen
{
  static UIScreen *screen = nil;
  @synchronized(self) {
    if (screen == nil) {
      screen = [[UIScreen alloc] init];
    }
  }
  return screen;
}

- (CGRect)bounds
{
  return CGRectMake(0, 0, 375, 667);
}

- (CGFloat)scale
{
  return 2.0;
}
@end
