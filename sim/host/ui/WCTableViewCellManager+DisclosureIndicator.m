#import "WCTableViewManager.h"

@implementation WCTableViewCellManager (DisclosureIndicator)

+ (WCTableViewCellManager *)normalCellForSel:(SEL)sel
                                      target:(id)target
                                       title:(NSString *)title
                                  rightValue:(NSString *)rightValue
                     WithDisclosureIndicator:(BOOL)disclosure
{
  return SimNormalCell(sel, target, title, rightValue, disclosure);
}
@end
