/* The simulator's reading of what is on screen: the top screen, its table as shown, and
 * its plain model and text drawing. */
#ifndef SIM_SCREEN_H
#define SIM_SCREEN_H

#import "UIKit.h"

#define SIM_SCREEN_INTERNAL __attribute__((visibility("hidden")))

/* Rows and sections as the host's table model makes them (WCTableViewCellManager,
 * WCTableViewSectionManager); declared here so the simulator asks them by selector
 * without naming the host's classes. */
@protocol SimShownRow <NSObject>
- (NSString *)sim_kind;
- (id)sim_title;
- (id)sim_rightValue;
- (UISwitch *)sim_switch;
- (BOOL)sim_disclosure;
- (BOOL)sim_checked;
- (NSString *)sim_userName;
- (BOOL)sim_tap;
- (id)sim_header;
- (id)sim_footer;
@end

SIM_SCREEN_INTERNAL UIViewController *SimTopScreen(void);
/* The first table view in the controller's loaded view, breadth first; nil if none. */
SIM_SCREEN_INTERNAL UITableView *SimShownTable(UIViewController *controller);
/* What the back button shows: the left item's title, else the previous page's title
 * ("返回" when it has none) inside a stack, else nil. */
SIM_SCREEN_INTERNAL NSString *SimBackTitle(UIViewController *controller);
/* A row's or header's text as shown. */
SIM_SCREEN_INTERNAL NSString *SimShownText(id value);
SIM_SCREEN_INTERNAL NSDictionary *SimScreenModel(UIViewController *controller);
SIM_SCREEN_INTERNAL NSString *SimDrawModel(NSDictionary *model);

/* An alert on top (SimAlertScreen.m): its model, {title, sections: [], alert: {title,
 * message?, fields: [{text, placeholder?}], actions: [{title, style, enabled}]}, covered?:
 * the model of the screen below}; the alert alone as text; a tap on its button `title`. */
SIM_SCREEN_INTERNAL NSDictionary *SimAlertScreenModel(UIAlertController *alert);
SIM_SCREEN_INTERNAL NSString *SimDrawAlert(NSDictionary *alert);
SIM_SCREEN_INTERNAL int SimTapAlert(UIAlertController *alert, NSString *title);

#endif
