/* Another party's screen that happens to be named VelmuteKeywordViewController (the stand-in
 * unit foreign_keyword_screen): in a host that has it, the library's keyword list cannot be
 * made, and the library must not open this one in its place. */
#import "UIKit.h"

@interface VelmuteKeywordViewController : UIViewController
@end

@implementation VelmuteKeywordViewController

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:@"别人的页面"];
}
@end
