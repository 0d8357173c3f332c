#import "UIKit.h"

@implementation UIColor

+ (UIColor *)colorWithRed:(CGFloat)red green:(CGFloat)green blue:(CGFloat)blue alpha:(CGFloat)alpha
{
  UIColor *color = [[self alloc] init];
  color->_red = red;
  color->_green = green;
  color->_blue = blue;
  color->_alpha = alpha;
  return [color autorelease];
}

+ (UIColor *)colorWithWhite:(CGFloat)white alpha:(CGFloat)alpha
{
  return [self colorWithRed:white green:white blue:white alpha:alpha];
}

+ (UIColor *)whiteColor
{
  return [self colorWithWhite:1.0 alpha:1.0];
}

+ (UIColor *)clearColor
{
  return [self colorWithWhite:0.0 alpha:0.0];
}

- (CGFloat)sim_red
{
  return _red;
}

- (CGFloat)sim_green
{
  return _green;
}

- (CGFloat)sim_blue
{
  return _blue;
}

- (CGFloat)sim_alpha
{
  return _alpha;
}

- (NSString *)description
{
  return [NSString stringWithFormat:@"UIColor(%.3f %.3f %.3f %.3f)", _red, _green, _blue, _alpha];
}
@end
