#import "UIKit.h"

@implementation UIPasteboard

+ (UIPasteboard *)generalPasteboard
{
  static UIPasteboard *pasteboard = nil;
  @synchronized(self) {
    if (pasteboard == nil) {
      pasteboard = [[UIPasteboard alloc] init];
    }
  }
  return pasteboard;
}

- (NSString *)string
{
  @synchronized(self) {
    return [[_string retain] autorelease];
  }
}

- (void)setString:(NSString *)string
{
  NSString *copy = [string copy];
  @synchronized(self) {
    [_string release];
    _string = copy;
  }
}

- (void)dealloc
{
  [_string release];
  [super dealloc];
}
@end
