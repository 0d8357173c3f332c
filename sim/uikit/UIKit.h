/* The part of UIKit the host app and its add-ons use, for the simulated device.
 * Manual retain/release; completion handlers are never called (pass nil). */
#ifndef SIM_UIKIT_H
#define SIM_UIKIT_H

#import <Foundation/Foundation.h>

typedef double CGFloat;

/* The struct tags matter: a type encoding names them ({CGRect={CGPoint=dd}{CGSize=dd}}). */
typedef struct CGPoint {
  CGFloat x;
  CGFloat y;
} CGPoint;
typedef struct CGSize {
  CGFloat width;
  CGFloat height;
} CGSize;
typedef struct CGRect {
  CGPoint origin;
  CGSize size;
} CGRect;

static inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
  CGRect rect = {{x, y}, {width, height}};
  return rect;
}

typedef NSInteger UITableViewStyle;
enum { UITableViewStylePlain = 0, UITableViewStyleGrouped = 1 };

typedef NSInteger UIScrollViewContentInsetAdjustmentBehavior;
enum {
  UIScrollViewContentInsetAdjustmentAutomatic = 0,
  UIScrollViewContentInsetAdjustmentScrollableAxes = 1,
  UIScrollViewContentInsetAdjustmentNever = 2,
  UIScrollViewContentInsetAdjustmentAlways = 3
};

typedef NSUInteger UIControlEvents;
enum { UIControlEventValueChanged = 1 << 12 };

typedef NSInteger UIBarButtonItemStyle;
enum { UIBarButtonItemStylePlain = 0, UIBarButtonItemStyleDone = 2 };

@interface UIColor : NSObject {
  CGFloat _red, _green, _blue, _alpha;
}
+ (UIColor *)colorWithRed:(CGFloat)red green:(CGFloat)green blue:(CGFloat)blue alpha:(CGFloat)alpha;
+ (UIColor *)colorWithWhite:(CGFloat)white alpha:(CGFloat)alpha;
+ (UIColor *)whiteColor;
+ (UIColor *)clearColor;
- (CGFloat)sim_red;
- (CGFloat)sim_green;
- (CGFloat)sim_blue;
- (CGFloat)sim_alpha;
@end

@interface UIScreen : NSObject
+ (UIScreen *)mainScreen;
/* 375 x 667 points at the origin. */
- (CGRect)bounds;
- (CGFloat)scale;
@end

@interface UIView : NSObject {
  CGRect _frame;
  NSMutableArray *_subviews;
  UIView *_superview; /* not retained */
  UIColor *_backgroundColor;
}
- (id)initWithFrame:(CGRect)frame;
- (CGRect)frame;
- (void)setFrame:(CGRect)frame;
- (CGRect)bounds;
- (NSArray *)subviews;
- (UIView *)superview;
/* Retains the view and takes it from its former superview. */
- (void)addSubview:(UIView *)view;
- (void)removeFromSuperview;
- (UIColor *)backgroundColor;
- (void)setBackgroundColor:(UIColor *)color;
@end

@interface UITableView : UIView {
  UITableViewStyle _style;
  id _dataSource; /* not retained, as on the device */
  NSArray *_shownSections;
  NSUInteger _reloadCount;
  UIScrollViewContentInsetAdjustmentBehavior _contentInsetAdjustmentBehavior; /* iOS 11+ accessors */
}
- (id)initWithFrame:(CGRect)frame style:(UITableViewStyle)style;
- (UITableViewStyle)style;
- (id)dataSource;
- (void)setDataSource:(id)dataSource;
/* Takes what the data source holds now: rows added later show after the next reload. */
- (void)reloadData;
/* What the table shows: an array of {section, cells} (section: the data source's section
 * object, cells: its rows as of the last reload). A table never reloaded loads on first
 * display, as a table view does on its first layout. */
- (NSArray *)sim_shownSections;
- (NSUInteger)sim_reloadCount;
@end

/* Where the table view answers it (iOS 11 and later; the host build decides). */
@interface UITableView (ContentInsetAdjustment)
- (UIScrollViewContentInsetAdjustmentBehavior)contentInsetAdjustmentBehavior;
- (void)setContentInsetAdjustmentBehavior:(UIScrollViewContentInsetAdjustmentBehavior)behavior;
@end

/* What a table view asks its data source for on reload: an array of section objects, each
 * answering -sim_cells. */
@protocol SimTableSource
- (NSArray *)sim_sectionsForTableView:(UITableView *)tableView;
@end
@protocol SimTableSection
- (NSArray *)sim_cells;
@end

@interface UISwitch : UIView {
  BOOL _on;
  NSMutableArray *_actions; /* [target (unretained, in an NSValue), selector name] pairs */
}
- (BOOL)isOn;
- (void)setOn:(BOOL)on;
- (void)setOn:(BOOL)on animated:(BOOL)animated;
/* The target is not retained, as on the device. */
- (void)addTarget:(id)target action:(SEL)action forControlEvents:(UIControlEvents)events;
/* The user's flip: the state changes first, then each action gets the switch. */
- (void)sim_flip;
@end

@interface UIBarButtonItem : NSObject {
  NSString *_title;
  id _target; /* not retained, as on the device */
  SEL _action;
  UIBarButtonItemStyle _style;
}
- (id)initWithTitle:(NSString *)title style:(UIBarButtonItemStyle)style target:(id)target action:(SEL)action;
@property (nonatomic, copy) NSString *title;
@property (nonatomic, readonly) id target;
@property (nonatomic, readonly) SEL action;
@property (nonatomic, readonly) UIBarButtonItemStyle style;
/* The user's tap: the action gets the item as its argument. */
- (void)sim_tap;
@end

@interface UINavigationItem : NSObject {
  NSString *_title;
  UIBarButtonItem *_leftBarButtonItem;
  UIBarButtonItem *_rightBarButtonItem;
}
@property (nonatomic, copy) NSString *title;
@property (nonatomic, retain) UIBarButtonItem *leftBarButtonItem;
@property (nonatomic, retain) UIBarButtonItem *rightBarButtonItem;
- (void)setLeftBarButtonItem:(UIBarButtonItem *)item animated:(BOOL)animated;
- (void)setRightBarButtonItem:(UIBarButtonItem *)item animated:(BOOL)animated;
@end

@class UINavigationController;

typedef NSInteger UIModalPresentationStyle;
enum {
  UIModalPresentationFullScreen = 0,
  UIModalPresentationPageSheet = 1,
  UIModalPresentationFormSheet = 2,
  UIModalPresentationCurrentContext = 3,
  UIModalPresentationCustom = 4,
  UIModalPresentationOverFullScreen = 5,
  UIModalPresentationOverCurrentContext = 6,
  UIModalPresentationPopover = 7
};

@interface UIViewController : NSObject {
  UIView *_view;
  NSString *_title;
  UINavigationItem *_navigationItem;
  UINavigationController *_navigationController; /* not retained: the stack owns us */
  UIViewController *_presentedViewController;
  UIViewController *_presentingViewController; /* not retained */
  UIModalPresentationStyle _modalPresentationStyle;
  BOOL _automaticallyAdjustsScrollViewInsets;
  BOOL _inWindow;
  BOOL _coveredByPresented; /* out of the window while what it presents covers it */
}
/* The designated initialiser; -init comes here, as on the device. */
- (id)initWithNibName:(NSString *)nibName bundle:(NSBundle *)bundle;
/* Loads on first use: -loadView, then -viewDidLoad. */
- (UIView *)view;
- (BOOL)isViewLoaded;
- (void)loadView;
- (void)viewDidLoad;
- (void)viewWillAppear:(BOOL)animated;
- (void)viewDidAppear:(BOOL)animated;
- (void)viewWillDisappear:(BOOL)animated;
- (NSString *)title;
/* Also the navigation item's title, as on the device. */
- (void)setTitle:(NSString *)title;
- (UINavigationItem *)navigationItem;
- (UINavigationController *)navigationController;
/* Presented from the outermost container (the navigation controller the page is in), as a
 * full-screen presentation is; refused while that already presents something. A
 * presentation that covers the screen (full screen, the default; the sheets, which an
 * iPhone shows full screen; current context) takes the presenter out of the window: it is
 * sent -viewWillDisappear: now and -viewWillAppear: when the presented controller is
 * dismissed. One shown over it (custom, as every UIAlertController is; the "over" styles;
 * a popover) leaves the presenter's view where it is and sends it neither. */
- (void)presentViewController:(UIViewController *)controller animated:(BOOL)animated completion:(id)completion;
/* On the presenting side: dismisses what it presents. On the presented side (or a page
 * inside it): asks the presenter to dismiss it. */
- (void)dismissViewControllerAnimated:(BOOL)animated completion:(id)completion;
- (UIViewController *)presentedViewController;
- (UIViewController *)presentingViewController;
- (UIModalPresentationStyle)modalPresentationStyle;
- (void)setModalPresentationStyle:(UIModalPresentationStyle)style;
- (BOOL)automaticallyAdjustsScrollViewInsets;
- (void)setAutomaticallyAdjustsScrollViewInsets:(BOOL)adjusts;
@end

@interface UINavigationController : UIViewController {
  NSMutableArray *_viewControllers;
}
- (id)initWithRootViewController:(UIViewController *)root;
- (NSArray *)viewControllers;
- (UIViewController *)topViewController;
/* The presented controller if there is one, else the top. */
- (UIViewController *)visibleViewController;
/* Pushing a controller already on the stack raises, as on the device. */
- (void)pushViewController:(UIViewController *)controller animated:(BOOL)animated;
- (UIViewController *)popViewControllerAnimated:(BOOL)animated;
- (NSArray *)popToRootViewControllerAnimated:(BOOL)animated;
@end

@interface UIWindow : UIView {
  UIViewController *_rootViewController;
}
- (UIViewController *)rootViewController;
/* The new root appears (its top gets -viewWillAppear:); the old one is released. */
- (void)setRootViewController:(UIViewController *)controller;
- (void)makeKeyAndVisible;
@end

@interface UIApplication : NSObject {
  UIWindow *_keyWindow;
}
+ (UIApplication *)sharedApplication;
- (UIWindow *)keyWindow;
- (void)sim_setKeyWindow:(UIWindow *)window;
@end

/* The system pasteboard: one general pasteboard holding at most one string, shared by
 * every app (and here, by the shell and the tests, through sim_ui_pasteboard.h). */
@interface UIPasteboard : NSObject {
  NSString *_string;
}
+ (UIPasteboard *)generalPasteboard;
/* nil while the pasteboard holds no string. */
- (NSString *)string;
/* A copy of `string` is kept; nil empties the pasteboard. */
- (void)setString:(NSString *)string;
@end

#import "UIAlertController.h"

#endif
