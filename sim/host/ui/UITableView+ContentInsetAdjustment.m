/* iOS 11 and later: table views choose how their content insets adjust. A host build
 * without this unit stands for iOS 8 to 10. */
#import "UIKit.h"

@implementation UITableView (ContentInsetAdjustment)

- (UIScrollViewContentInsetAdjustmentBehavior)contentInsetAdjustmentBehavior
{
  return _contentInsetAdjustmentBehavior;
}

- (void)setContentInsetAdjustmentBehavior:(UIScrollViewContentInsetAdjustmentBehavior)behavior
{
  _contentInsetAdjustmentBehavior = behavior;
}
@end
