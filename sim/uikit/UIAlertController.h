/* UIKit's alerts (iOS 8 and later): UIAlertController with its actions and text fields, and
 * UITextField as far as an alert's field goes. Included by UIKit.h. */
#ifndef SIM_UIKIT_ALERT_CONTROLLER_H
#define SIM_UIKIT_ALERT_CONTROLLER_H

typedef NSInteger UIAlertControllerStyle;
enum { UIAlertControllerStyleActionSheet = 0, UIAlertControllerStyleAlert = 1 };

typedef NSInteger UIAlertActionStyle;
enum { UIAlertActionStyleDefault = 0, UIAlertActionStyleCancel = 1, UIAlertActionStyleDestructive = 2 };

@interface UITextField : UIView {
  NSString *_text;
  NSString *_placeholder;
}
@property (nonatomic, copy) NSString *text;
@property (nonatomic, copy) NSString *placeholder;
@end

/* A handler is a block, void (^)(UIAlertAction *) or void (^)(UITextField *). GCC's
 * Objective-C has no blocks: a handler is taken as an object pointer, kept and called by
 * the Block ABI (SimBlock.h), as Apple's UIKit copies and calls it. nil is no handler. */
@interface UIAlertAction : NSObject {
  NSString *_title;
  UIAlertActionStyle _style;
  void *_handler; /* a copy, released with the action */
  BOOL _enabled;
}
+ (id)actionWithTitle:(NSString *)title style:(UIAlertActionStyle)style handler:(id)handler;
- (NSString *)title;
- (UIAlertActionStyle)style;
- (BOOL)isEnabled;
- (void)setEnabled:(BOOL)enabled;
@end

@interface UIAlertController : UIViewController {
  NSString *_message;
  UIAlertControllerStyle _preferredStyle;
  NSMutableArray *_actions;
  NSMutableArray *_textFields;
}
+ (id)alertControllerWithTitle:(NSString *)title
                       message:(NSString *)message
                preferredStyle:(UIAlertControllerStyle)style;
/* A second action of the cancel style raises, as on the device. */
- (void)addAction:(UIAlertAction *)action;
- (NSArray *)actions;
/* Alerts only (an action sheet raises); the handler gets the new field at once. */
- (void)addTextFieldWithConfigurationHandler:(id)handler;
- (NSArray *)textFields;
- (NSString *)message;
- (void)setMessage:(NSString *)message;
- (UIAlertControllerStyle)preferredStyle;
/* The user's tap on one of its buttons: the alert is dismissed, then the action's handler
 * runs with the action. NO for an action it does not hold or one that is not enabled. */
- (BOOL)sim_tapAction:(UIAlertAction *)action;
@end

#endif
