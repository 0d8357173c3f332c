#import "WCTableViewManager.h"

@implementation WCTableViewManager (AddSection)

- (void)addSection:(WCTableViewSectionManager *)section
{
  [self sim_appendSection:section];
}
@end
