#import "WCTableViewManager.h"

@implementation WCTableViewManager (AddSection)

- (void)addSection:(WCTableViewSectionManager *)section
{
  [NSException raise:NSInternalInconsistencyException format:@"WCTableViewManager takes no section from outside"];
}
@end
