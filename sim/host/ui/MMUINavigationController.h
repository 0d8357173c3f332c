#ifndef SIM_HOST_MM_UI_NAVIGATION_CONTROLLER_H
#define SIM_HOST_MM_UI_NAVIGATION_CONTROLLER_H

#import "UIKit.h"

/* The host's navigation controller; its pages push through -PushViewController:animated:. */
@interface MMUINavigationController : UINavigationController
- (void)PushViewController:(UIViewController *)controller animated:(BOOL)animated;
@end

@interface MMUICommonUtil : NSObject
/* An autoreleased bar button that sends `action` to `target` (not retained). */
+ (UIBarButtonItem *)getBarButtonWithTitle:(NSString *)title target:(id)target action:(SEL)action style:(NSInteger)style;
@end

/* Bar heights and the host's colours: only some host versions have them (unit uiutil). */
@interface UiUtil : NSObject
+ (CGFloat)normalStatusBarHeight;
+ (CGFloat)navigationBarHeight;
@end

@interface WCColor : NSObject
/* The grey behind the host's grouped tables. */
+ (UIColor *)backgroundColor;
@end

#endif
