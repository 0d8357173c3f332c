/* What UIKit's own files tell each other: who contains a controller, and whether it is
 * on screen. */
#ifndef SIM_UIKIT_INTERNAL_H
#define SIM_UIKIT_INTERNAL_H

#import "UIKit.h"

#define SIM_UIKIT_INTERNAL __attribute__((visibility("hidden")))

@interface UIViewController (SimContainment)
- (void)sim_setNavigationController:(UINavigationController *)navigationController;
- (void)sim_setPresentingViewController:(UIViewController *)presenting;
- (BOOL)sim_inWindow;
/* Loads the view and sends -viewWillAppear: / -viewDidAppear: to what this controller
 * shows (a navigation controller: its top), marking it on screen. */
- (void)sim_appear;
- (void)sim_disappear;
@end

#endif
