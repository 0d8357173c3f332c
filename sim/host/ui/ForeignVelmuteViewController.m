/* Another party's screen that happens to be named VelmuteViewController (the stand-in unit
 * foreign_screen): in a host that has it, the library's own class of that name cannot be
 * made, and nothing of the library may open, register or recognise this one. */
#import "UIKit.h"

@interface VelmuteViewController : UIViewController
@end

@implementation VelmuteViewController

- (void)viewDidLoad
{
  [super viewDidLoad];
  [self setTitle:@"别人的页面"];
}
@end
