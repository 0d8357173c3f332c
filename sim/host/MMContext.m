#import "MMServiceCenter.h"

@implementation MMContext
@end
